#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/friend_help.hpp"
#include "storage/friends.hpp"
#include "storage/notifications.hpp"
#include "storage/players.hpp"
#include "storage/tool_requests.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The list answers the newest this many, so that a player nobody's list grows without end.
constexpr std::int64_t kListed = 100;
// Ids the server issued, as the app sends them back.
constexpr std::int64_t kLargestId = 1'000'000'000'000;

json entryOf(RequestContext& ctx, const StoredNotification& n) {
  const Tool* tool = n.toolid ? ctx.game.content.tool(*n.toolid) : nullptr;
  const std::int64_t num = n.num.value_or(0);
  json entry = {
      {"notiid", n.id},
      {"type", n.kind},
      {"friendid", n.fromId},
      {"name", n.fromName},
      {"msg", noticeMessage(ctx.game.content.notice(n.kind), tool ? tool->name : "", num)}};
  if (n.kind != notification::water && n.toolid) {
    entry["tool"] = {{"toolid", *n.toolid},
                     {"num", num},
                     {"pic", tool ? tool->pic : ""},
                     {"requestid", n.requestId.value_or(0)}};
  }
  return entry;
}

HttpResponse loadNotifications(RequestContext& ctx) {
  json list = json::array();
  for (const StoredNotification& n : Notifications(ctx.tx).newest(ctx.fbid, kListed))
    list.push_back(entryOf(ctx, n));
  return jsonReply(done({{"notification", list}}));
}

HttpResponse deleteNotification(RequestContext& ctx) {
  // Only the player's own goes; the request id the app echoes is the notification's own.
  const bool removed = Notifications(ctx.tx).remove(ctx.fbid, ctx.args.whole("notiid"));
  return jsonReply(removed ? done() : refused());
}

// The friend a gift goes to: one of the player's friends who play, never the player.
std::string friendArg(RequestContext& ctx) {
  const std::string& friendId = ctx.args.text("friendid");
  if (friendId == ctx.fbid || !Friends(ctx.tx).playingFriend(ctx.fbid, friendId))
    throw BadRequest("not a friend who plays");
  return friendId;
}

HttpResponse sendWater(RequestContext& ctx) {
  advanceRun(ctx);
  const std::string friendId = friendArg(ctx);
  const Settings& s = ctx.game.settings;
  if (!Friends(ctx.tx).recordWaterSent(ctx.fbid, friendId, ctx.today))
    return jsonReply(refused({{"coin", 0}}));
  Players players(ctx.tx);
  players.addCoins(ctx.fbid, s.water_send_coins, ctx.nowMs);
  // The friend's run comes up to now first, so the gift lands at this moment of it and the
  // stored run stays where time alone takes it.
  if (auto receiver = advanceRunOf(ctx, friendId); receiver && receiver->running()) {
    receiver->run.water = waterAfterGift(receiver->run.water, s.water_gift);
    saveRun(ctx, *receiver);
  }
  Notifications(ctx.tx).add(
      {friendId, ctx.fbid, notification::water, std::nullopt, s.water_gift, std::nullopt},
      ctx.nowMs);
  return jsonReply(done({{"coin", s.water_send_coins}, {"me", meNow(ctx)}}));
}

json served() {
  return {{"status", "dup"}};
}

HttpResponse sendTool(RequestContext& ctx) {
  advanceRun(ctx);
  // Only a request made to this player: their own notice of it, from the friend who asked, for
  // the tool and the count asked for.
  Notifications notifications(ctx.tx);
  const std::int64_t notiid = ctx.args.whole("notiid");
  const std::int64_t requestId = ctx.args.whole("requestid");
  ToolRequests requests(ctx.tx);
  const auto request = requests.find(requestId);
  const auto notice = notifications.find(ctx.fbid, notiid);
  // Serving removes the sender's notice, so a repeat after a lost reply finds none: it is the
  // same request already served by this player, not an unknown one.
  if (!notice && request && request->servedBy == ctx.fbid &&
      request->fbid == ctx.args.text("friendid"))
    return jsonReply(served());
  if (!notice || notice->kind != notification::toolRequest || notice->requestId != requestId)
    throw BadRequest("no such request to this player");
  if (!request || request->fbid != notice->fromId || request->fbid != ctx.args.text("friendid"))
    throw BadRequest("no such request to this player");
  if (request->toolid != ctx.args.integer("toolid") || request->num != ctx.args.whole("num"))
    throw BadRequest("the request asks for another tool or count");

  Players players(ctx.tx);
  const auto answer = answerToolRequest(request->servedBy.has_value(),
                                        players.held(ctx.fbid, request->toolid), request->num);
  if (answer == ToolAnswer::Served) return jsonReply(served());
  // Too few by the server's count: the app's copy was wrong, so it is sent the right one.
  if (answer == ToolAnswer::TooFew) return jsonReply(refused({{"me", meNow(ctx)}}));
  // The whole count moves at once, in this one transaction.
  if (!players.takeTool(ctx.fbid, request->toolid, request->num, ctx.nowMs))
    return jsonReply(refused());
  if (!requests.serve(request->id, ctx.fbid, ctx.nowMs)) {
    players.addTool(ctx.fbid, request->toolid, request->num, ctx.nowMs);
    return jsonReply(served());
  }
  players.addTool(request->fbid, request->toolid, request->num, ctx.nowMs);
  players.addCoins(ctx.fbid, ctx.game.settings.tool_send_coins, ctx.nowMs);
  notifications.add(
      {request->fbid, ctx.fbid, notification::toolSent, request->toolid, request->num, request->id},
      ctx.nowMs);
  // The request has been answered: it leaves the sender's list.
  notifications.remove(ctx.fbid, notiid);
  return jsonReply(done({{"coin", ctx.game.settings.tool_send_coins}, {"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> notificationEndpoints(const Content&) {
  // The names the app sends are its copies; the server uses its own records.
  const ParamSpec fbname = textParam("fbname", 200, Presence::Optional);
  const ParamSpec fbfirstname = textParam("fbfirstname", 200, Presence::Optional);
  ParamSpec friendid = fbidParam();
  friendid.name = "friendid";
  return {
      {"notification.php", HttpMethod::Get, TxMode::Read, {}, loadNotifications},
      {"delete-notification.php",
       HttpMethod::Get,
       TxMode::Write,
       {wholeParam("notiid", 1, kLargestId), wholeParam("requestid", 0, kLargestId)},
       deleteNotification},
      {"send-water.php",
       HttpMethod::Get,
       TxMode::Write,
       {fbname, fbfirstname, friendid},
       sendWater},
      {"send-tool.php",
       HttpMethod::Get,
       TxMode::Write,
       {fbfirstname, friendid, wholeParam("notiid", 1, kLargestId), wholeParam("toolid", 1, 99),
        wholeParam("num", 1, 1000), wholeParam("requestid", 1, kLargestId)},
       sendTool},
  };
}

}  // namespace lumora::server
