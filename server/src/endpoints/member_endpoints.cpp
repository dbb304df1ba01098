#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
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
