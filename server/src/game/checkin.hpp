#pragma once

#include "content/content.hpp"
#include "game/run.hpp"

namespace lumora::server {

// Each stretch has a check-in place at its midpoint, named by the province the stretch starts
// from; the last province has none. Whether the runner has reached the place of `provinceid`.
bool checkinReached(const RunState& run, const Zone& zone, int provinceid);

}  // namespace lumora::server
