/*
 * Decides when the surprise reward is due, whether a claim for it stands, and which prize it
 * brings. Nothing here changes the player, so the caller records a granted claim.
 */
#include "game/blink.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::server {

bool blinkDue(const RunState& run, const Settings& settings) {
  // The small tolerance lets a sum of hours that rounding left just short still count as due.
  return run.blinkHours >= settings.blink_every_hours - 1e-9;
}

std::int64_t blinkStoptime(const RunState& run, const Settings& settings) {
  if (blinkDue(run, settings)) return 0;
  const double left = settings.blink_every_hours - run.blinkHours;
  // Game hours become real seconds, rounded up: half an hour at a time_scale of 60 is 30. The 1e-6
  // keeps rounding noise from adding a second.
  const auto seconds =
      static_cast<std::int64_t>(std::ceil(left * 3600.0 / settings.time_scale - 1e-6));
  return std::max<std::int64_t>(0, seconds);
}

BlinkClaim claimBlink(const Player& p, std::int64_t blinkid, const Settings& settings) {
  const std::int64_t onOffer = p.blinkSeq + 1;
  if (blinkid < 1 || blinkid > onOffer) return BlinkClaim::NeverIssued;
  if (blinkid < onOffer || !p.running() || !blinkDue(p.run, settings)) return BlinkClaim::Refused;
  return BlinkClaim::Granted;
}

const Prize& drawPrize(const std::vector<Prize>& prizes, RandomSource& random) {
  // Weights are at least 1 (the content check sees to it).
  std::uint64_t total = 0;
  for (const Prize& prize : prizes)
    total += static_cast<std::uint64_t>(prize.weight);
  // With weights 1, 3 and 6, a pick of 5 drops to 4, then 1, and lands on the third prize.
  std::uint64_t pick = random.below(total);
  for (const Prize& prize : prizes) {
    const auto weight = static_cast<std::uint64_t>(prize.weight);
    if (pick < weight) return prize;
    pick -= weight;
  }
  return prizes.back();
}

}  // namespace lumora::server
