// Bringing a stored run up to the request's time, which writes: a read endpoint that calls these
// may turn into a writer (the run saved, a finishing rank counted and stored).
#include "endpoints/advance_run.hpp"

#include "endpoints/closed_campaign.hpp"
#include "game/finish_rank.hpp"
#include "storage/players.hpp"

namespace lumora::server {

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

std::int64_t rankFinishedRun(RequestContext& ctx, Player& p) {
  if (!p.finishRank) {
    ctx.tx.requireWrite();
    p.finishRank = countFinishRank(ctx, p);
    Players(ctx.tx).setFinishRank(p.fbid, *p.finishRank);
  }
  return *p.finishRank;
}

std::optional<Player> advanceRunOf(RequestContext& ctx, const std::string& fbid) {
  Players players(ctx.tx);
  auto p = players.find(fbid);
  if (!p) return p;
  const auto before = p->runUpdatedAt;
  const bool finished = bringRunUpTo(*p, ctx.game.content, ctx.game.settings, runsStandAtMs(ctx));
  if (finished) ctx.tx.requireWrite();
  if (p->runUpdatedAt != before && ctx.tx.mode() == TxMode::Write) saveRun(ctx, *p);
  // Ranked as it finishes, while every run that finished before is still where the count
  // finds it.
  if (finished) rankFinishedRun(ctx, *p);
  return p;
}

Player advanceRun(RequestContext& ctx) {
  auto p = advanceRunOf(ctx, ctx.fbid);
  if (!p || !p->registered) throw BadRequest("not a registered player");
  return *p;
}

}  // namespace lumora::server
