/*
 * Holds the lookups and reply pieces that the endpoint handlers share. zoneOf and provinceArg
 * throw BadRequest when there is nothing to find, so their callers get a reference and have no
 * null to test. The me object is written in one place, writeMe, and meNow parses that same output,
 * so streamed and tree replies carry the same fields.
 */
#include "endpoints/shared.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "endpoints/replies.hpp"
#include "storage/players.hpp"

namespace lumora::server {

bool campaignOpen(RequestContext& ctx) {
  const Campaign& c = ctx.game.content.campaign();
  // Both ends are included: at exactly startMs or endMs the campaign is open. The operator's
  // closing is looked up only inside that window.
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
    // A held tool that the content lacks is left out of the list without an error.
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

const Zone& zoneOf(RequestContext& ctx, const Player& p) {
  const Zone* zone = p.zoneid ? ctx.game.content.zone(*p.zoneid) : nullptr;
  if (!zone || !p.runStartedAt) throw BadRequest("the player has not chosen a zone");
  return *zone;
}

StretchNames currentStretch(RequestContext& ctx, const Player& p, const Zone& zone) {
  const auto at = static_cast<std::size_t>(p.run.stretch);
  const Province* start = ctx.game.content.province(zone.route[at]);
  // The end is held at the route's last province: with four provinces and stretch 3, min(4, 3)
  // gives 3 and both names are the same.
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

// Turns 12.37 into 12.3 and a negative distance into 0. The 1e-6 absorbs binary error: 0.1 added
// eight times gives 0.7999999999999999, which would otherwise be cut to 0.7.
double oneDecimal(double km) {
  // Cut, never round up: the run has not reached the next tenth yet.
  return std::floor(std::max(0.0, km) * 10.0 + 1e-6) / 10.0;
}

std::string kilometreText(double km) {
  char buffer[32];
  // Cut first, since %.1f alone would round 12.37 to 12.4.
  std::snprintf(buffer, sizeof buffer, "%.1f", oneDecimal(km));
  return buffer;
}

}  // namespace lumora::server
