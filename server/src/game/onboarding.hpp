#pragma once

#include <cstdint>

#include "game/player.hpp"

namespace lumora::server {

// A registered player picks a runner; the runner can be picked again, since it only changes how
// the player looks.
bool mayChooseCharacter(const Player* p);

enum class ZoneChoice {
  Start,   // the run starts in the zone
  Keep,    // the player runs in this zone already: a repeated request changes nothing
  Refuse,  // no runner yet, or the run is in another zone
};

// What choosing a zone does. Once a run is on its way its zone stays: a second zone would open
// a second set of province rewards.
ZoneChoice chooseZone(const Player& p, int zoneid);

// Puts the player at the first province of the zone with full water, no distance on the first
// stretch, no boost and the surprise reward's clock at zero, from `nowMs` on.
void startRun(Player& p, int zoneid, std::int64_t nowMs);

}  // namespace lumora::server
