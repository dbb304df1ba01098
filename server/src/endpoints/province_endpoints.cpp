#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/run.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The provinces of the zone the player has run through, as texts in running order. A zone that
// is not the player's holds none of them.
HttpResponse loadProvince(RequestContext& ctx) {
  const Player p = advanceRun(ctx);
  const Zone* zone = p.zoneid ? ctx.game.content.zone(*p.zoneid) : nullptr;
  if (!zone || !p.runStartedAt) return jsonReply(refused({{"ran", json::array()}}));
  json ran = json::array();
  if (ctx.args.integer("zoneid") == zone->id) {
    for (int id : passedProvinces(p.run, *zone))
      ran.push_back(std::to_string(id));
  }
  return jsonReply(done({{"ran", ran}}));
}

}  // namespace

std::vector<Endpoint> provinceEndpoints(const Content&) {
  return {{"load-province.php",
           HttpMethod::Get,
           TxMode::Read,
           {wholeParam("zoneid", 1, 5)},
           loadProvince}};
}

}  // namespace lumora::server
