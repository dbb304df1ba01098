#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/finish_rank.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse checkMember(RequestContext& ctx) {
  auto p = playerNow(ctx, ctx.fbid);
  json tools = json::array();
  if (p) {
    for (const HeldTool& held : Players(ctx.tx).tools(ctx.fbid)) {
      const Tool* tool = ctx.game.content.tool(held.toolid);
      if (!tool) continue;
      json record = toolRecord(*tool);
      record["num"] = held.num;
      tools.push_back(record);
    }
  }
  const bool registered = p && p->registered;
  return jsonReply(done({{"openapp", flag(campaignOpen(ctx))},
                         {"register", flag(registered)},
                         {"character", flag(registered && p->chaid.has_value())},
                         {"zone", flag(registered && p->zoneid.has_value())},
                         {"ends", flag(p && p->run.finished())},
                         {"coin", p ? p->coins : 0},
                         {"sound", p ? p->sound : std::string("true")},
                         {"daily", flag(!p || p->dailyDay != ctx.today)},
                         {"tool", tools}}));
}

// One more than the runs that finished before the player's, counting those whose players have
// not called since.
std::int64_t finishRank(RequestContext& ctx, const Player& p) {
  Players players(ctx.tx);
  const Settings& settings = ctx.game.settings;
  const std::int64_t at = *p.run.finishedAtMs;
  std::int64_t ahead = players.finishedBefore(p);
  for (const auto& [zoneid, zone] : ctx.game.content.zones()) {
    for (const Player& other :
         players.runningThatMayFinishBy(zoneid, routeKm(zone), topKmPerRealMs(settings), at)) {
      const auto moment = finishMoment(other, zone, settings);
      if (other.fbid != p.fbid && moment && finishedAhead(*moment, other.seq, at, p.seq)) ++ahead;
    }
  }
  return 1 + ahead;
}

HttpResponse loadMyRank(RequestContext& ctx) {
  auto p = playerNow(ctx, ctx.fbid);
  if (!p || !p->run.finished()) return jsonReply(refused({{"num", 0}}));
  return jsonReply(done({{"num", finishRank(ctx, *p)}}));
}

}  // namespace

std::vector<Endpoint> memberEndpoints(const Content&) {
  return {
      {"check-member.php", HttpMethod::Get, TxMode::Read, {}, checkMember},
      {"load-myrank.php", HttpMethod::Get, TxMode::Read, {}, loadMyRank},
  };
}

}  // namespace lumora::server
