#include "endpoints/shared.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumora::server {

bool campaignOpen(RequestContext& ctx) {
  const Campaign& c = ctx.game.content.campaign();
  if (!c.open || ctx.nowMs < c.startMs || ctx.nowMs > c.endMs) return false;
  auto row = ctx.tx.queryOne("SELECT closed FROM campaign WHERE id = 1");
  return !(row && row->integer(0) != 0);
}

nlohmann::json toolRecord(const Tool& tool) {
  return {{"toolid", tool.id}, {"name", tool.name}, {"pic", tool.pic}};
}

Player currentPlayer(RequestContext& ctx) {
  auto p = Players(ctx.tx).loadCurrent(ctx.fbid, ctx.game);
  if (!p || !p->registered) throw BadRequest("not a registered player");
  return *p;
}

const Zone& zoneOf(RequestContext& ctx, const Player& p) {
  const Zone* zone = p.zoneid ? ctx.game.content.zone(*p.zoneid) : nullptr;
  if (!zone || !p.runStartedAt) throw BadRequest("the player has not chosen a zone");
  return *zone;
}

void requireReachedProvince(RequestContext& ctx, const Player& p, int provinceid) {
  const Zone& zone = zoneOf(ctx, p);
  const auto current = static_cast<std::size_t>(p.run.stretch);
  for (std::size_t i = 0; i <= current && i < zone.route.size(); ++i) {
    if (zone.route[i] == provinceid) return;
  }
  throw BadRequest("the province is not on the player's way yet");
}

std::string kilometreText(double km) {
  char buffer[32];
  // Cut, never round up: the run has not reached the next tenth yet.
  std::snprintf(buffer, sizeof buffer, "%.1f", std::floor(std::max(0.0, km) * 10.0 + 1e-6) / 10.0);
  return buffer;
}

}  // namespace lumora::server
