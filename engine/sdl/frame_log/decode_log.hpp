#pragma once

#include <string>
#include <vector>

namespace bench {

// Every picture file SDL_image has decoded in this process so far, in order, from any thread;
// those decoded on a thread other than the first start with "~".
// The benchmark program stands in for IMG_Load, so counting needs nothing of the picture
// library. Built into the benchmarks only, never into the game.
std::vector<std::string> decodedFiles();

}  // namespace bench
