#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "screens/run/runner.hpp"

namespace lumora::friend_view_runner {

// The friend's runner on a friend's run: the run screen's runner without a character offset,
// always at the slowest pace (so without smoke, and the face bobs 550 ms a leg), whatever the
// player's own speed.
runner::Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                         const std::string& sheet, const std::string& fbid);
// Removes a runner; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::friend_view_runner
