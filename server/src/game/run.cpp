/*
 * Simulates a run in game hours: water drains, speed follows the water band plus any boost, and
 * distance carries the runner across the zone's stretches. gameHoursBetween turns real time into
 * game hours, and advanceRun splits them wherever the speed could change or a stretch ends. The
 * stretch index serves both the zone's stretchKm and its route, so the two lists have to stay
 * aligned.
 */
#include "game/run.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::server {

namespace {

// Absorbs the rounding left by repeated subtraction, so a remainder this small counts as zero.
constexpr double epsilon = 1e-9;

// The water level below which the speed drops a band.
double nextBandFloor(double water) {
  // The comparisons are strict: at exactly 75 the answer is 50, because 75 would give advanceRun a
  // step of zero length and no progress.
  if (water > 75) return 75;
  if (water > 50) return 50;
  if (water > 25) return 25;
  return 0;
}

}  // namespace

// 75.2 shows as 76, which still runs at 40 and may not drink; 75 drops to 30 and may.
int shownWater(double water) {
  return static_cast<int>(std::clamp(std::ceil(water - epsilon), 0.0, 100.0));
}

bool mayDrink(const RunState& run) {
  return shownWater(run.water) <= 75;
}

int baseSpeed(double water) {
  const int w = shownWater(water);
  if (w >= 76) return 40;
  if (w >= 51) return 30;
  if (w >= 26) return 20;
  return 10;
}

int currentSpeed(const RunState& run) {
  const int boost = run.boostHours > epsilon ? run.boostKmh : 0;
  return std::min(40, baseSpeed(run.water) + boost);
}

double gameHoursBetween(std::int64_t fromMs, std::int64_t toMs, const Settings& settings) {
  if (toMs <= fromMs) return 0;
  return static_cast<double>(toMs - fromMs) / 3600000.0 * settings.time_scale;
}

double stretchLength(const RunState& run, const Zone& zone) {
  const std::size_t last = zone.stretchKm.size() - 1;
  return zone.stretchKm[std::min(static_cast<std::size_t>(std::max(run.stretch, 0)), last)];
}

bool advanceRun(RunState& run, const Zone& zone, const Settings& settings, std::int64_t fromMs,
                double gameHours) {
  if (run.finished() || gameHours <= 0) return false;
  const double drain = settings.water_drain_per_hour;
  double elapsed = 0;
  while (gameHours - elapsed > epsilon) {
    double step = gameHours - elapsed;
    // Speed must be constant within a step, so it lasts at most to the next band: from 100 down to
    // 75 at 2 per hour is 12.5 hours.
    if (drain > 0 && run.water > epsilon)
      step = std::min(step, (run.water - nextBandFloor(run.water)) / drain);
    if (run.boostHours > epsilon) step = std::min(step, run.boostHours);
    const double pace = currentSpeed(run) * settings.running_share;  // km per game hour
    const double toEnd = zone.stretchKm[static_cast<std::size_t>(run.stretch)] - run.stretchKm;
    const bool passes = pace * step >= toEnd - epsilon;
    // Only the time needed to reach the end is spent; the rest stays in the loop for the next
    // stretch.
    if (passes) step = std::max(0.0, toEnd / pace);

    run.water = std::max(0.0, run.water - drain * step);
    run.boostHours = std::max(0.0, run.boostHours - step);
    if (run.boostHours <= epsilon) {
      run.boostHours = 0;
      run.boostKmh = 0;
    }
    run.blinkHours += step;
    elapsed += step;
    if (!passes) {
      run.stretchKm += pace * step;
      run.kilometer += pace * step;
      continue;
    }
    run.kilometer += toEnd;
    if (static_cast<std::size_t>(run.stretch) + 1 >= zone.stretchKm.size()) {
      // The last stretch: the last province is reached and the run is over.
      run.stretch = static_cast<int>(zone.route.size()) - 1;
      run.stretchKm = zone.stretchKm.back();
      // Undoes the scaling of gameHoursBetween: at time_scale 2, 3 game hours end 1.5 real hours
      // after fromMs.
      run.finishedAtMs = fromMs + static_cast<std::int64_t>(
                                      std::llround(elapsed / settings.time_scale * 3600000.0));
      return true;
    }
    ++run.stretch;
    run.stretchKm = 0;
  }
  return false;
}

std::vector<int> passedProvinces(const RunState& run, const Zone& zone) {
  std::vector<int> out;
  const std::size_t upTo =
      std::min(static_cast<std::size_t>(std::max(run.stretch, 0)), zone.route.size());
  out.assign(zone.route.begin(), zone.route.begin() + static_cast<std::ptrdiff_t>(upTo));
  // A finished run's stretch is the index of the last province, which the range above leaves out.
  if (run.finished() && upTo < zone.route.size()) out.push_back(zone.route[upTo]);
  return out;
}

bool provinceReached(const RunState& run, const Zone& zone, int provinceid) {
  const auto current = static_cast<std::size_t>(std::max(run.stretch, 0));
  for (std::size_t i = 0; i <= current && i < zone.route.size(); ++i) {
    if (zone.route[i] == provinceid) return true;
  }
  return false;
}

}  // namespace lumora::server
