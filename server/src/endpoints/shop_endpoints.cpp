#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/items.hpp"
#include "game/paging.hpp"
#include "game/tool_lists.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The cast checks nothing itself: it relies on the spec of `type`, which admits 1 and 2.
ToolKind kindArg(RequestContext& ctx) {
  return static_cast<ToolKind>(ctx.args.integer("type"));
}

// The page size: the app always asks for four, the pictures of its shop slots count on it.
int pageSize(RequestContext& ctx) {
  return ctx.args.has("obj") ? ctx.args.integer("obj") : ctx.game.settings.obj;
}

const Tool& toolArg(RequestContext& ctx) {
  const Tool* tool = ctx.game.content.tool(ctx.args.integer("toolid"));
  if (!tool) throw BadRequest("unknown tool");
  return *tool;
}

HttpResponse loadShop(RequestContext& ctx) {
  const auto catalogue = catalogueOf(ctx.game.content, kindArg(ctx));
  const PageSpan span = pageSpan(catalogue.size(), ctx.args.integer("page"), pageSize(ctx));
  json tools = json::array();
  for (std::size_t i = span.first; i < span.first + span.count; ++i) {
    json record = toolRecord(*catalogue[i]);
    record["price"] = catalogue[i]->price;
    tools.push_back(std::move(record));
  }
  return jsonReply(done({{"tool", tools}, {"pageall", span.pageall}}));
}

// The price the request names is not trusted: the catalogue's is charged. The write
// transaction holds the database from the first read, so the balance read is the one charged.
HttpResponse buyTool(RequestContext& ctx) {
  const Tool& tool = toolArg(ctx);
  Player p = advanceRun(ctx);
  Players players(ctx.tx);
  const bool bought = players.spendCoins(ctx.fbid, tool.price, ctx.nowMs);
  if (bought) {
    players.addTool(ctx.fbid, tool.id, 1, ctx.nowMs);
    p.coins -= tool.price;  // all the purchase changed of the player read above
  }
  // Written straight into its text: the one writer makes every purchase's reply.
  JsonWriter out;
  out.beginObject().number("coin", p.coins);
  writeMe(out, ctx, p);
  out.text("status", flag(bought));
  return jsonReply(out.endObject());
}

HttpResponse loadBag(RequestContext& ctx) {
  advanceRun(ctx);
  const Content& content = ctx.game.content;
  const auto held = heldOfKind(Players(ctx.tx).tools(ctx.fbid), content, kindArg(ctx));
  const PageSpan span = pageSpan(held.size(), ctx.args.integer("page"), pageSize(ctx));
  json tools = json::array();
  for (std::size_t i = span.first; i < span.first + span.count; ++i) {
    json record = toolRecord(*content.tool(held[i].toolid));
    record["num"] = held[i].num;
    tools.push_back(std::move(record));
  }
  return jsonReply(done({{"tool", tools}, {"pageall", span.pageall}, {"me", meNow(ctx)}}));
}

HttpResponse useSpecial(RequestContext& ctx) {
  const Tool& item = toolArg(ctx);
  Player p = advanceRun(ctx);
  const int before = currentSpeed(p.run);
  Players players(ctx.tx);
  if (!p.running() || useItem(p.run, item) != ItemUse::Used ||
      !players.takeTool(ctx.fbid, item.id, 1, ctx.nowMs)) {
    return jsonReply(refused({{"speed", before}, {"me", meNow(ctx)}}));
  }
  saveRun(ctx, p);
  return jsonReply(done({{"speed", currentSpeed(p.run)}, {"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> shopEndpoints(const Content&) {
  const ParamSpec type = wholeParam("type", 1, 2);
  const ParamSpec page = wholeParam("page", 1, 100000);
  ParamSpec obj = wholeParam("obj", 1, 100);
  obj.presence = Presence::Optional;
  const ParamSpec toolid = wholeParam("toolid", 1, 99);
  return {
      {"load-shop.php",
       HttpMethod::Get,
       TxMode::Read,
       {page, type, obj},
       loadShop,
       Caller::TokenOnly},
      {"buy-tool.php", HttpMethod::Get, TxMode::Write, {toolid}, buyTool},
      {"load-bag.php", HttpMethod::Get, TxMode::Read, {page, type, obj}, loadBag},
      {"use-special.php", HttpMethod::Get, TxMode::Write, {toolid}, useSpecial},
  };
}

}  // namespace lumora::server
