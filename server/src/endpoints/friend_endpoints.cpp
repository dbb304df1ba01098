/*
 * Serves the friend strip and pays for invitations. Loading the strip advances each listed
 * friend's run, so a friend's finish can turn this read into a write. Invitations are judged
 * together by paidInvites from facts gathered beforehand, and a writer is needed only when at
 * least one is paid.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/invites.hpp"
#include "storage/friends.hpp"
#include "storage/invites.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse loadThumb(RequestContext& ctx) {
  json thumbs = json::array();
  for (const FriendThumb& t : Friends(ctx.tx).thumbs(ctx.fbid, ctx.today, ctx.args.whole("obj"))) {
    auto friendPlayer = advanceRunOf(ctx, t.fbid);
    // A friend with no stored player is still listed, at 0 km.
    const double currentrun = friendPlayer ? friendPlayer->run.stretchKm : 0.0;
    thumbs.push_back({{"friendid", t.fbid},
                      {"name", t.name},
                      {"send", flag(!t.waterSentToday)},
                      {"currentrun", kilometreText(currentrun)}});
  }
  return jsonReply(done({{"thumb", thumbs}}));
}

HttpResponse addInviteFriend(RequestContext& ctx) {
  Players players(ctx.tx);
  Invites invites(ctx.tx);
  Friends friends(ctx.tx);
  auto me = players.find(ctx.fbid);
  const Inviter inviter{ctx.fbid, me && me->registered, invites.countOn(ctx.fbid, ctx.today)};
  std::vector<InvitedId> ids;
  // For an unregistered inviter the list stays empty and no id is looked up.
  if (inviter.registered) {
    for (const std::string& id : ctx.args.ids("request_ids")) {
      ids.push_back({id, friends.facebookFriend(ctx.fbid, id), players.plays(id),
                     invites.invitedBefore(ctx.fbid, id)});
    }
  }
  // Each id's facts and today's count are read before the first invite is added, so the loop below
  // cannot change the decision. Three paid ids add three invites and three times invite_coins.
  const auto paid = paidInvites(inviter, ids, ctx.game.settings);
  if (!paid.empty()) ctx.tx.requireWrite();
  for (const std::string& id : paid) {
    invites.add(ctx.fbid, id, ctx.today);
    players.addCoins(ctx.fbid, ctx.game.settings.invite_coins, ctx.nowMs);
  }
  // The dialog has closed either way; the app reads only the coins the invites paid.
  return jsonReply(done({{"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> friendEndpoints(const Content&) {
  return {
      {"load-thumb.php", HttpMethod::Get, TxMode::Read, {wholeParam("obj", 1, 500)}, loadThumb},
      {"add-invite-friend.php",
       HttpMethod::Get,
       TxMode::Read,
       {idListParam("request_ids")},
       addInviteFriend},
  };
}

}  // namespace lumora::server
