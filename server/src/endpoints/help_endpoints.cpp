/*
 * Lists the player's friends who play, a page at a time, and lets the player ask some of them for
 * a tool the mission needs. A tool request is checked against the player's own progress first,
 * then stored once, with one notification for each recipient. friendField spells the friend fields
 * for both the parameter table and the handler, so the two must go on sharing it.
 */
#include "endpoints/endpoints.hpp"
#include "endpoints/mission_progress.hpp"
#include "endpoints/shared.hpp"
#include "game/paging.hpp"
#include "storage/friends.hpp"
#include "storage/notifications.hpp"
#include "storage/tool_requests.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The friend selection panel shows fifteen friends a page.
constexpr std::int64_t kFriendsPerPage = 15;
// A request names at most ten friends, in the fields friendid1 to friendid10.
constexpr int kFriendFields = 10;

std::string friendField(int k) {
  return "friendid" + std::to_string(k);
}

HttpResponse loadAllFriend(RequestContext& ctx) {
  Friends friends(ctx.tx);
  const auto count = static_cast<std::size_t>(friends.playingCount(ctx.fbid));
  const PageSpan span = pageSpan(count, ctx.args.whole("page"), kFriendsPerPage);
  json thumbs = json::array();
  // With nothing on the page the query is skipped, and the reply still carries `thumb` as an empty
  // array beside the page count.
  if (span.count > 0) {
    for (const FriendThumb& t : friends.page(ctx.fbid, static_cast<std::int64_t>(span.first),
                                             static_cast<std::int64_t>(span.count)))
      thumbs.push_back({{"friendid", t.fbid}, {"name", t.name}});
  }
  return jsonReply(done({{"thumb", thumbs}, {"pageall", span.pageall}}));
}

HttpResponse requestTool(RequestContext& ctx) {
  const Province& province = missionProvince(ctx);
  requireMissionOf(ctx, province);
  const MissionTool* tool = province.mission.tool(ctx.args.integer("toolid"));
  if (!tool) throw BadRequest("the mission needs no such tool");

  Friends friends(ctx.tx);
  std::vector<NamedFriend> named;
  // Blank fields are skipped, so friendid1 and friendid4 alone give two entries. Each entry also
  // says whether that id is a friend who plays, for toolRequestRecipients to weigh.
  for (int k = 1; k <= kFriendFields; ++k) {
    const std::string& id = ctx.args.text(friendField(k));
    if (!id.empty()) named.push_back({id, friends.playingFriend(ctx.fbid, id)});
  }
  const auto recipients = toolRequestRecipients(*tool, missionProgress(ctx, province), named);
  if (!recipients) return jsonReply(refused());

  // The endpoint is declared TxMode::Read, so a request that gets here may be run again from the
  // top as a writer: nothing above this line may write.
  ctx.tx.requireWrite();
  const std::int64_t num = ctx.args.whole("num");
  const auto requestId = ToolRequests(ctx.tx).add(
      {0, ctx.fbid, province.id, province.mission.id, tool->toolid, num, std::nullopt}, ctx.nowMs);
  if (!requestId) return jsonReply(refused());
  Notifications notifications(ctx.tx);
  // sendTool accepts a notice only if its request id and sender match the stored request, so each
  // notice carries the id that add returned.
  for (const std::string& id : *recipients) {
    notifications.add({id, ctx.fbid, notification::toolRequest, tool->toolid, num, *requestId},
                      ctx.nowMs);
  }
  return jsonReply(done());
}

}  // namespace

std::vector<Endpoint> helpEndpoints(const Content& content) {
  std::vector<ParamSpec> request{
      // The names are the server's own; the app's copies are not used.
      textParam("fbname", 200, Presence::Optional),
      textParam("fbfirstname", 200, Presence::Optional),
      wholeParam("toolid", 1, 99),
      wholeParam("num", 1, 10),
      provinceParam(content),
      provinceParam(content, "missionid"),
  };
  for (int k = 1; k <= kFriendFields; ++k) {
    ParamSpec field = fbidParam();
    field.name = friendField(k);
    field.presence = Presence::Optional;
    request.push_back(std::move(field));
  }
  return {
      {"load-all-friend.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("page", 1, 100000)},
       loadAllFriend},
      {"request-tool.php", HttpMethod::Post, TxMode::Read, std::move(request), requestTool},
  };
}

}  // namespace lumora::server
