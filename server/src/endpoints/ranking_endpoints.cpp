#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/replies.hpp"
#include "endpoints/shared.hpp"
#include "game/ranking.hpp"
#include "storage/rankings.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The player's own place, from their run as it stands now, and the top ten.
HttpResponse ranking(RequestContext& ctx) {
  const Player p = advanceRun(ctx);
  const RankingType type = *rankingType(ctx.args.whole("type"));
  Rankings rankings(ctx.tx);
  const std::int64_t place = placeAfter(rankings.ahead(type, p));
  json rank = json::array();
  for (const Ranked& r : rankings.top(type, kRankingTop))
    rank.push_back({{"friendid", r.fbid}, {"name", r.name}});
  return jsonReply({{"me", {{"num", place}}}, {"rank", rank}});
}

}  // namespace

std::vector<Endpoint> rankingEndpoints(const Content&) {
  return {{"ranking.php", HttpMethod::Get, TxMode::Read, {wholeParam("type", 1, 3)}, ranking}};
}

}  // namespace lumora::server
