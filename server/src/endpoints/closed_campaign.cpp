#include "endpoints/closed_campaign.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "endpoints/replies.hpp"
#include "endpoints/shared.hpp"

namespace lumora::server {

namespace {

// The endpoints that only read, which answer while the campaign is closed.
bool onlyReads(const std::string& name) {
  static const std::set<std::string> names = {
      "check-member.php", "load-myrank.php",   "load-thumb.php",   "load-my-data.php",
      "load-random.php",  "check-quiz.php",    "load-quiz.php",    "load-checkin.php",
      "load-blink.php",   "load-province.php", "load-mission.php", "load-all-friend.php",
      "load-shop.php",    "load-bag.php",      "notification.php", "load-friend-data.php",
      "load-donate.php",  "ranking.php"};
  return names.count(name) > 0;
}

}  // namespace

std::optional<HttpResponse> closedCampaignRefusal(const Endpoint& endpoint, RequestContext& ctx) {
  if (onlyReads(endpoint.name) || campaignOpen(ctx)) return std::nullopt;
  nlohmann::json reply = {
      {"status", "false"}, {"openapp", "false"}, {"error", "the campaign is closed"}};
  // Nothing changed, but an app whose copy was off learns the server's figures all the same.
  if (endpoint.caller == Caller::NamedPlayer) reply["me"] = meNow(ctx);
  return jsonReply(reply);
}

std::int64_t runsStandAtMs(RequestContext& ctx) {
  std::int64_t at = std::min(ctx.nowMs, ctx.game.content.campaign().endMs);
  if (auto closed = ctx.campaign.closedSinceMs(ctx.tx)) at = std::min(at, *closed);
  return at;
}

}  // namespace lumora::server
