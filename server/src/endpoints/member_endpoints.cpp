/*
 * Tells the app where the player stands: the state of the account, and the rank once the run is
 * finished. Both handlers call advanceRunOf before they read anything, so the reply reflects the
 * run as of this request, and both cope with an id that has no player yet.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse checkMember(RequestContext& ctx) {
  auto p = advanceRunOf(ctx, ctx.fbid);
  const bool registered = p && p->registered;
  JsonWriter out;
  out.beginObject()
      .text("status", "true")
      .text("openapp", flag(campaignOpen(ctx)))
      .text("register", flag(registered))
      .text("character", flag(registered && p->chaid.has_value()))
      .text("zone", flag(registered && p->zoneid.has_value()))
      .text("ends", flag(p && p->run.finished()))
      .number("coin", p ? p->coins : 0)
      .text("sound", p ? p->sound : std::string("true"))
      .text("daily", flag(!p || p->dailyDay != ctx.today));
  // Without a player, `tool` is still written, as an empty array, next to the defaults above: coin
  // 0, sound "true" and daily set.
  if (p) {
    writeHeldTools(out, ctx);
  } else {
    out.beginArray("tool").endArray();
  }
  return jsonReply(out.endObject());
}

HttpResponse loadMyRank(RequestContext& ctx) {
  auto p = advanceRunOf(ctx, ctx.fbid);
  // A missing player and an unfinished run get the same answer, a false status with num 0;
  // rankFinishedRun is called for a finished run only.
  const bool ranked = p && p->run.finished();
  JsonWriter out;
  out.beginObject()
      .text("status", flag(ranked))
      .number("num", ranked ? rankFinishedRun(ctx, *p) : 0)
      .endObject();
  return jsonReply(out);
}

}  // namespace

std::vector<Endpoint> memberEndpoints(const Content&) {
  return {
      {"check-member.php", HttpMethod::Get, TxMode::Read, {}, checkMember},
      {"load-myrank.php", HttpMethod::Get, TxMode::Read, {}, loadMyRank},
  };
}

}  // namespace lumora::server
