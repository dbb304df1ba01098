#include "game/items.hpp"

#include <algorithm>

namespace lumora::server {

namespace {
// The slowest pace is 10 km/h, so a larger boost could never show.
constexpr int kMaxBoostKmh = 30;
constexpr int kTopSpeed = 40;
}  // namespace

ItemUse useItem(RunState& run, const Tool& item) {
  if (item.kind != ToolKind::Item) return ItemUse::NotAnItem;
  if (currentSpeed(run) >= kTopSpeed) return ItemUse::TopSpeed;
  const bool running = run.boostHours > 0;
  run.boostKmh = std::min(kMaxBoostKmh, (running ? run.boostKmh : 0) + item.boostKmh);
  run.boostHours = std::max(running ? run.boostHours : 0.0, item.boostHours);
  return ItemUse::Used;
}

}  // namespace lumora::server
