#pragma once

#include <string>
#include <vector>

namespace monkey {

// What a careless, curious or hostile player types into a field: scripts the game was not laid
// out for, text that is very long, and bytes that are not text at all.
const std::vector<std::string>& oddTexts();

}  // namespace monkey
