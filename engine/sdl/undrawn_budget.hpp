#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

// Lets go of the entries of `map` least recently drawn, among those not drawn in `frame`, until
// those left hold at most `budget` bytes; `spare(entry)` keeps one whatever it holds. Each function
// is given a key and value pair. Returns the bytes let go. What a screen left or a closed panel
// drew goes this way, while a few of them stay for coming back.
template <class Map, class DrawnIn, class Bytes, class Spare>
std::size_t evictUndrawn(Map& map, std::uint64_t frame, std::size_t budget, DrawnIn drawnIn,
                         Bytes bytes, Spare spare) {
  std::vector<typename Map::iterator> undrawn;
  std::size_t held = 0;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (drawnIn(*it) == frame || spare(*it)) continue;
    undrawn.push_back(it);
    held += bytes(*it);
  }
  if (held <= budget) return 0;
  std::sort(undrawn.begin(), undrawn.end(),
            [&](const auto& a, const auto& b) { return drawnIn(*a) < drawnIn(*b); });
  std::size_t freed = 0;
  for (const auto& it : undrawn) {
    if (held - freed <= budget) break;
    freed += bytes(*it);
    map.erase(it);
  }
  return freed;
}

}  // namespace engine::sdl
