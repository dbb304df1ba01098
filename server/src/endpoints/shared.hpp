#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "endpoints/game_api.hpp"
#include "game/player.hpp"

namespace lumora::server {

// True between the campaign's start and end unless an operator closed it.
bool campaignOpen(RequestContext& ctx);

// A tool as list replies carry it.
nlohmann::json toolRecord(const Tool& tool);

// The zone of a player who has one; BadRequest otherwise.
const Zone& zoneOf(RequestContext& ctx, const Player& p);

// The stretch a run is on: the province it starts from, and the names of both of its ends.
struct StretchNames {
  int provinceid = 0;
  std::string start, end;
};
StretchNames currentStretch(RequestContext& ctx, const Player& p, const Zone& zone);

// The province the request names as `provinceid`; BadRequest for one the content lacks.
const Province& provinceArg(RequestContext& ctx);
// A province that a province-scoped request may name: the current one or one already passed.
void requireReachedProvince(RequestContext& ctx, const Player& p, int provinceid);

// The kilometres as text with one decimal, cut rather than rounded.
std::string kilometreText(double km);
double oneDecimal(double km);

}  // namespace lumora::server
