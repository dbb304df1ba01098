#pragma once

#include <string>
#include <vector>

namespace lumora {

// The royal vocabulary of the game's texts, which the word breaker's dictionary splits
// ("พระ / ราชดำริ"): wrapped lines never break inside these.
const std::vector<std::string>& royalWords();

}  // namespace lumora
