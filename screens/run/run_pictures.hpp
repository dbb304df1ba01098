#pragma once

#include <string>
#include <vector>

#include "app/records.hpp"

namespace lumora::run_screen {

// The game's pictures every run screen shows as it comes up (its header, footer, buttons and
// strip), for the screen before it to name ahead.
std::vector<std::string> runPictures();
// Those the player's run decides, once load-my-data.php has told it: the runner, the road, the
// province and the two bars.
std::vector<std::string> runPictures(const Me& me);

}  // namespace lumora::run_screen
