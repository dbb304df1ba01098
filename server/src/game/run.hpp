#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/content.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// A player's run through the provinces of a zone, as stored between requests.
struct RunState {
  double water = 100;     // 0 to 100
  double kilometer = 0;   // total distance
  int stretch = 0;        // index in the zone's route of the current province
  double stretchKm = 0;   // km run on the current stretch
  int boostKmh = 0;       // an item's boost, while boostHours lasts
  double boostHours = 0;  // game hours of boost left
  double blinkHours = 0;  // game hours since the run started or the last surprise reward
  std::optional<std::int64_t> finishedAtMs;

  bool finished() const { return finishedAtMs.has_value(); }
};

// The water level as the app sees it: a whole number, rounded up so that the bands meet the
// drinking rule (75 or less may drink, and then the speed is below 40).
int shownWater(double water);
// Drinking is allowed while the water shown is 75 or less.
bool mayDrink(const RunState& run);
// 10, 20, 30 or 40 km/h.
int baseSpeed(double water);
int currentSpeed(const RunState& run);

// Moves the run on by `gameHours` of game time, which began at real time `fromMs` and runs at
// settings.time_scale. Distance is integrated piecewise as water drains and the speed steps
// down; stretches are passed with the excess carried over, and the last one finishes the run at
// the real moment it was reached. Answers true when this call finished the run.
bool advanceRun(RunState& run, const Zone& zone, const Settings& settings, std::int64_t fromMs,
                double gameHours);

// Game hours in a span of real time.
double gameHoursBetween(std::int64_t fromMs, std::int64_t toMs, const Settings& settings);

// The provinces the run has passed, in route order (the last one too once finished).
std::vector<int> passedProvinces(const RunState& run, const Zone& zone);
// Whether the province is the current one or one already passed: the provinces a
// province-scoped request may name.
bool provinceReached(const RunState& run, const Zone& zone, int provinceid);
// The length of the current stretch (the last one's once finished).
double stretchLength(const RunState& run, const Zone& zone);

}  // namespace lumora::server
