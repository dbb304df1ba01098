#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse checkMember(RequestContext& ctx) {
  Players players(ctx.tx);
  auto p = players.loadCurrent(ctx.fbid, ctx.game);
  json tools = json::array();
  if (p) {
    for (const HeldTool& held : players.tools(ctx.fbid)) {
      const Tool* tool = ctx.game.content.tool(held.toolid);
      if (!tool) continue;
      json record = toolRecord(*tool);
      record["num"] = held.num;
      tools.push_back(record);
    }
  }
  const bool registered = p && p->registered;
  return jsonReply({{"status", "true"},
                    {"openapp", flag(campaignOpen(ctx))},
                    {"register", flag(registered)},
                    {"character", flag(registered && p->chaid.has_value())},
                    {"zone", flag(registered && p->zoneid.has_value())},
                    {"ends", flag(p && p->run.finished())},
                    {"coin", p ? p->coins : 0},
                    {"sound", p ? p->sound : std::string("true")},
                    {"daily", flag(!p || p->dailyDay != ctx.today)},
                    {"tool", tools}});
}

HttpResponse loadMyRank(RequestContext& ctx) {
  Players players(ctx.tx);
  auto p = players.loadCurrent(ctx.fbid, ctx.game);
  if (!p || !p->run.finished()) return jsonReply(refused({{"num", 0}}));
  return jsonReply({{"status", "true"}, {"num", players.finishRank(*p)}});
}

}  // namespace

void addMemberEndpoints(GameApi& api) {
  api.add({"check-member.php", {fbidParam()}, TxMode::Read, checkMember});
  api.add({"load-myrank.php", {fbidParam()}, TxMode::Read, loadMyRank});
}

}  // namespace lumora::server
