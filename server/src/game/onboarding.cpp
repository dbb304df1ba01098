/*
 * Gates the steps from registration to runner to zone, then resets the run for the chosen zone.
 */
#include "game/onboarding.hpp"

namespace lumora::server {

bool mayChooseCharacter(const Player* p) {
  return p && p->registered;
}

ZoneChoice chooseZone(const Player& p, int zoneid) {
  if (!p.registered || !p.chaid) return ZoneChoice::Refuse;
  if (!p.zoneid) return ZoneChoice::Start;
  return *p.zoneid == zoneid ? ZoneChoice::Keep : ZoneChoice::Refuse;
}

void startRun(Player& p, int zoneid, std::int64_t nowMs) {
  p.zoneid = zoneid;
  p.runStartedAt = nowMs;
  p.runUpdatedAt = nowMs;
  // A fresh RunState also clears finishedAtMs, so running() can hold again.
  p.run = RunState{};
}

}  // namespace lumora::server
