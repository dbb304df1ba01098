#pragma once

#include <nlohmann/json.hpp>

#include "endpoints/game_api.hpp"
#include "game/players.hpp"

namespace lumora::server {

inline const char* flag(bool v) {
  return v ? "true" : "false";
}

// True between the campaign's start and end unless an operator closed it.
bool campaignOpen(RequestContext& ctx);

// A tool as list replies carry it.
nlohmann::json toolRecord(const Tool& tool);

// The player of the request with the run brought up to now; BadRequest when there is none.
Player currentPlayer(RequestContext& ctx);

// The zone of a player who has one; BadRequest otherwise.
const Zone& zoneOf(RequestContext& ctx, const Player& p);

// A province that a province-scoped request may name: the current one or one already passed.
void requireReachedProvince(RequestContext& ctx, const Player& p, int provinceid);

// The kilometres as text with one decimal.
std::string kilometreText(double km);

}  // namespace lumora::server
