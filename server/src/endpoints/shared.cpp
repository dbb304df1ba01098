#include "endpoints/shared.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "endpoints/closed_campaign.hpp"
#include "endpoints/replies.hpp"
#include "game/finish_rank.hpp"
#include "storage/players.hpp"

namespace lumora::server {

bool campaignOpen(RequestContext& ctx) {
  const Campaign& c = ctx.game.content.campaign();
  if (!c.open || ctx.nowMs < c.startMs || ctx.nowMs > c.endMs) return false;
  return !ctx.campaign.closedByOperator(ctx.tx);
}

nlohmann::json toolRecord(const Tool& tool) {
  return {{"toolid", tool.id}, {"name", tool.name}, {"pic", tool.pic}};
}

void writeHeldTools(JsonWriter& out, RequestContext& ctx) {
  out.beginArray("tool");
  for (const HeldTool& held : Players(ctx.tx).tools(ctx.fbid)) {
    const Tool* tool = ctx.game.content.tool(held.toolid);
    if (!tool) continue;
    out.beginObject()
        .number("toolid", tool->id)
        .text("name", tool->name)
        .text("pic", tool->pic)
        .number("num", held.num)
        .endObject();
  }
  out.endArray();
}

void writeMe(JsonWriter& out, RequestContext& ctx, const Player& p) {
  out.beginObject("me").number("coin", p.coins);
  writeHeldTools(out, ctx);
  out.text("daily", flag(p.dailyDay != ctx.today)).endObject();
}

nlohmann::json meNow(RequestContext& ctx) {
  const auto p = Players(ctx.tx).find(ctx.fbid);
  if (!p) return nlohmann::json::object();
  JsonWriter out;
  writeMe(out.beginObject(), ctx, *p);
  return nlohmann::json::parse(out.endObject().str()).at("me");
}

namespace {

// One more than the runs that finished before the player's, counting those whose players have
// not called since: their stored finishing moments say when, and the few runs stored without one
// are run on to it here.
std::int64_t countFinishRank(RequestContext& ctx, const Player& p) {
  Players players(ctx.tx);
  const Settings& settings = ctx.game.settings;
  const std::int64_t at = *p.run.finishedAtMs;
  const auto ranked = players.lastRankedBefore(at, p.seq);
  std::int64_t ahead = (ranked ? ranked->rank : 0) + players.finishingBetween(ranked, at, p.seq);
  for (const auto& [zoneid, zone] : ctx.game.content.zones()) {
    for (const Player& other :
         players.undueThatMayFinishBy(zoneid, routeKm(zone), topKmPerRealMs(settings), at)) {
      const auto moment = finishMoment(other, zone, settings);
      if (other.fbid == p.fbid || !moment || !finishedAhead(*moment, other.seq, at, p.seq))
        continue;
      // The ranked run already counts the runs before it.
      if (!ranked || finishedAhead(ranked->finishedAtMs, ranked->seq, *moment, other.seq)) ++ahead;
    }
  }
  return 1 + ahead;
}

}  // namespace

std::optional<std::int64_t> finishDue(RequestContext& ctx, const Player& p) {
  const Zone* zone = p.zoneid ? ctx.game.content.zone(*p.zoneid) : nullptr;
  if (!zone) return std::nullopt;
  return finishMoment(p, *zone, ctx.game.settings);
}

void saveRun(RequestContext& ctx, const Player& p) {
  Players(ctx.tx).saveRun(p, finishDue(ctx, p));
}

std::int64_t finishRank(RequestContext& ctx, Player& p) {
  if (!p.finishRank) {
    ctx.tx.requireWrite();
    p.finishRank = countFinishRank(ctx, p);
    Players(ctx.tx).setFinishRank(p.fbid, *p.finishRank);
  }
  return *p.finishRank;
}

std::optional<Player> playerNow(RequestContext& ctx, const std::string& fbid) {
  Players players(ctx.tx);
  auto p = players.find(fbid);
  if (!p) return p;
  const auto before = p->runUpdatedAt;
  const bool finished = bringRunUpTo(*p, ctx.game.content, ctx.game.settings, runsStandAtMs(ctx));
  if (finished) ctx.tx.requireWrite();
  if (p->runUpdatedAt != before && ctx.tx.mode() == TxMode::Write) saveRun(ctx, *p);
  // Ranked as it finishes, while every run that finished before is still where the count
  // finds it.
  if (finished) finishRank(ctx, *p);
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

StretchNames currentStretch(RequestContext& ctx, const Player& p, const Zone& zone) {
  const auto at = static_cast<std::size_t>(p.run.stretch);
  const Province* start = ctx.game.content.province(zone.route[at]);
  const Province* end =
      ctx.game.content.province(zone.route[std::min(at + 1, zone.route.size() - 1)]);
  return {zone.route[at], start ? start->name : "", end ? end->name : ""};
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
