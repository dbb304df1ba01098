/*
 * Advances a stored run by the game time passed since its last update.
 */
#include "game/player.hpp"

namespace lumora::server {

bool bringRunUpTo(Player& p, const Content& content, const Settings& settings, std::int64_t nowMs) {
  if (!p.running() || !p.runUpdatedAt || nowMs <= *p.runUpdatedAt) return false;
  const Zone* zone = content.zone(*p.zoneid);
  // An unknown zone leaves runUpdatedAt alone, so the elapsed time still counts later.
  if (!zone) return false;
  const bool finished = advanceRun(p.run, *zone, settings, *p.runUpdatedAt,
                                   gameHoursBetween(*p.runUpdatedAt, nowMs, settings));
  p.runUpdatedAt = nowMs;
  return finished;
}

}  // namespace lumora::server
