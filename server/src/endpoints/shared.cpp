#include "endpoints/shared.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "storage/campaign_state.hpp"
#include "storage/players.hpp"

namespace lumora::server {

bool campaignOpen(RequestContext& ctx) {
  const Campaign& c = ctx.game.content.campaign();
  if (!c.open || ctx.nowMs < c.startMs || ctx.nowMs > c.endMs) return false;
  return !CampaignState(ctx.tx).closedByOperator();
}

nlohmann::json toolRecord(const Tool& tool) {
  return {{"toolid", tool.id}, {"name", tool.name}, {"pic", tool.pic}};
}

std::optional<Player> playerNow(RequestContext& ctx, const std::string& fbid) {
  Players players(ctx.tx);
  auto p = players.find(fbid);
  if (!p) return p;
  const auto before = p->runUpdatedAt;
  const bool finished = bringRunUpTo(*p, ctx.game.content, ctx.game.settings, ctx.nowMs);
  if (finished) ctx.tx.requireWrite();
  if (p->runUpdatedAt != before && ctx.tx.mode() == TxMode::Write) players.saveRun(*p);
  return p;
}

Player currentPlayer(RequestContext& ctx) {
  auto p = playerNow(ctx, ctx.fbid);
  if (!p || !p->registered) throw BadRequest("not a registered player");
  return *p;
}

const Zone& zoneOf(RequestContext& ctx, const Player& p) {
  const Zone* zone = p.zoneid ? ctx.game.content.zone(*p.zoneid) : nullptr;
  if (!zone || !p.runStartedAt) throw BadRequest("the player has not chosen a zone");
  return *zone;
}

const Province& provinceArg(RequestContext& ctx) {
  const Province* p = ctx.game.content.province(ctx.args.integer("provinceid"));
  if (!p) throw BadRequest("unknown province");
  return *p;
}

void requireReachedProvince(RequestContext& ctx, const Player& p, int provinceid) {
  if (!provinceReached(p.run, zoneOf(ctx, p), provinceid)) {
    throw BadRequest("the province is not on the player's way yet");
  }
}

double oneDecimal(double km) {
  // Cut, never round up: the run has not reached the next tenth yet.
  return std::floor(std::max(0.0, km) * 10.0 + 1e-6) / 10.0;
}

std::string kilometreText(double km) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", oneDecimal(km));
  return buffer;
}

}  // namespace lumora::server
