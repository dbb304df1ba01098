#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "endpoints/game_api.hpp"
#include "endpoints/json_writer.hpp"
#include "game/player.hpp"

namespace lumora::server {

// True between the campaign's start and end unless an operator closed it.
bool campaignOpen(RequestContext& ctx);

// A tool as list replies carry it.
nlohmann::json toolRecord(const Tool& tool);

// The player's held tools as the member check lists them: the array "tool" of `toolid`, `name`,
// `pic`, `num`.
void writeHeldTools(JsonWriter& out, RequestContext& ctx);
// The object "me": the player's `coin`, held `tool` and `daily` (today's prize unclaimed), as
// they stand in this transaction. Every reply that changes coins or tools carries it, so the
// app takes the server's own figures instead of working them out.
void writeMe(JsonWriter& out, RequestContext& ctx, const Player& p);
// The same object read afresh, for replies built as a tree; after a change, it is the new state.
nlohmann::json meNow(RequestContext& ctx);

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
