/*
 * Tells from a run's position whether a check-in place was reached, without changing the run.
 */
#include "game/checkin.hpp"

namespace lumora::server {

bool checkinReached(const RunState& run, const Zone& zone, int provinceid) {
  const auto at = static_cast<std::size_t>(run.stretch);
  for (std::size_t i = 0; i + 1 < zone.route.size(); ++i) {
    if (zone.route[i] != provinceid) continue;
    if (i < at || run.finished()) return true;
    // On the current 10 km stretch, the place counts from km 5.
    return i == at && run.stretchKm >= zone.stretchKm[i] / 2;
  }
  return false;
}

}  // namespace lumora::server
