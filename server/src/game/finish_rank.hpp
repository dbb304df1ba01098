#pragma once

#include <cstdint>
#include <optional>

#include "content/content.hpp"
#include "game/player.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// A run's finishing moment follows from its stored state alone, since nothing but time moves a
// run between the player's own requests. The finishing rank counts every run that finished
// before, whether or not its player has called since.

// The real moment the player's run finishes: the stored one, or for a run still going the one
// its last update leads to. Nothing for a player who has no run.
std::optional<std::int64_t> finishMoment(const Player& p, const Zone& zone,
                                         const Settings& settings);

// Whether a run that finished at `aMs` by a player who joined `aSeq`th is ranked ahead of one
// at `bMs`, `bSeq`: earlier, or at the same moment and joined earlier.
bool finishedAhead(std::int64_t aMs, std::int64_t aSeq, std::int64_t bMs, std::int64_t bSeq);

// The furthest any run goes in one real millisecond (at the top speed, 40 km/h), which bounds the
// runs that may have finished by a given moment.
double topKmPerRealMs(const Settings& settings);
// The length of the zone's whole route.
double routeKm(const Zone& zone);

}  // namespace lumora::server
