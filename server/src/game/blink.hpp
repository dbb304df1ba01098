#pragma once

#include <cstdint>
#include <vector>

#include "content/content.hpp"
#include "game/player.hpp"
#include "game/random.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// The surprise reward. Its ids count the rewards of a player's run: the one on offer is
// blinkSeq + 1, and those up to blinkSeq were claimed.

bool blinkDue(const RunState& run, const Settings& settings);
// Whole real seconds until the reward on offer is due; 0 once it is.
std::int64_t blinkStoptime(const RunState& run, const Settings& settings);

enum class BlinkClaim {
  NeverIssued,  // an id beyond the one on offer: bad input
  Refused,      // claimed already, not due yet, or the player is not running
  Granted,
};
BlinkClaim claimBlink(const Player& p, std::int64_t blinkid, const Settings& settings);

// One prize of the content's table, by weight; the table is not empty.
const Prize& drawPrize(const std::vector<Prize>& prizes, RandomSource& random);

}  // namespace lumora::server
