#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "storage/friends.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse loadFriendData(RequestContext& ctx) {
  const std::string& friendId = ctx.args.text("friendid");
  // A run is shown to its player's friends only.
  if (!Friends(ctx.tx).playingFriend(ctx.fbid, friendId))
    throw BadRequest("not a friend who plays");
  const auto f = advanceRunOf(ctx, friendId);
  const Zone* zone = f && f->zoneid ? ctx.game.content.zone(*f->zoneid) : nullptr;
  // A friend without a runner or a zone has no run to show yet.
  if (!f || !f->chaid || !zone || !f->runStartedAt) return jsonReply(refused());
  const StretchNames stretch = currentStretch(ctx, *f, *zone);
  return jsonReply(done({{"chaid", std::to_string(*f->chaid)},
                         {"zoneid", std::to_string(*f->zoneid)},
                         {"provinceid", stretch.provinceid},
                         {"provincestart", stretch.start},
                         {"provinceend", stretch.end},
                         {"currentrun", oneDecimal(f->run.stretchKm)},
                         {"endrun", stretchLength(f->run, *zone)}}));
}

}  // namespace

std::vector<Endpoint> friendViewEndpoints(const Content&) {
  ParamSpec friendid = fbidParam();
  friendid.name = "friendid";
  // The app names only the friend: the token says who asks.
  return {{"load-friend-data.php",
           HttpMethod::Get,
           TxMode::Read,
           {friendid},
           loadFriendData,
           Caller::TokenOnly}};
}

}  // namespace lumora::server
