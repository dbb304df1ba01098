#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse loadThumb(RequestContext& ctx) {
  const std::int64_t limit = ctx.args.whole("obj");
  Players players(ctx.tx);
  json thumbs = json::array();
  // Friends who play, in the order they joined the game.
  for (const Row& r :
       ctx.tx.query("SELECT p.fbid, COALESCE(NULLIF(p.fbfirstname, ''), p.fbname, ''), "
                    "EXISTS (SELECT 1 FROM water_sent w WHERE w.fbid = ? AND w.friend_id = p.fbid "
                    "AND w.day = ?) "
                    "FROM friends f JOIN players p ON p.fbid = f.friend_id "
                    "WHERE f.fbid = ? AND p.registered_at IS NOT NULL ORDER BY p.seq LIMIT ?",
                    {ctx.fbid, ctx.today, ctx.fbid, limit})) {
    auto friendPlayer = players.loadCurrent(r.text(0), ctx.game);
    const double currentrun = friendPlayer ? friendPlayer->run.stretchKm : 0.0;
    thumbs.push_back({{"friendid", r.text(0)},
                      {"name", r.text(1)},
                      {"send", flag(r.integer(2) == 0)},
                      {"currentrun", kilometreText(currentrun)}});
  }
  return jsonReply({{"status", "true"}, {"thumb", thumbs}});
}

HttpResponse addInviteFriend(RequestContext& ctx) {
  const json reply = {{"status", "true"}};
  Players players(ctx.tx);
  auto me = players.find(ctx.fbid);
  const auto ids = ctx.args.ids("request_ids");
  if (!me || !me->registered || ids.empty()) return jsonReply(reply);

  auto row = ctx.tx.queryOne("SELECT COUNT(*) FROM invites WHERE fbid = ? AND day = ?",
                             {ctx.fbid, ctx.today});
  std::int64_t left = ctx.game.settings.invites_per_day - (row ? row->integer(0) : 0);
  for (const std::string& id : ids) {
    if (left <= 0) break;
    if (id == ctx.fbid) continue;
    if (ctx.tx.queryOne("SELECT 1 FROM players WHERE fbid = ? AND registered_at IS NOT NULL",
                        {id})) {
      continue;  // already plays: nothing to invite
    }
    if (ctx.tx.queryOne("SELECT 1 FROM invites WHERE fbid = ? AND invited_id = ?",
                        {ctx.fbid, id})) {
      continue;
    }
    ctx.tx.requireWrite();
    ctx.tx.execute("INSERT INTO invites (fbid, invited_id, day) VALUES (?, ?, ?)",
                   {ctx.fbid, id, ctx.today});
    players.addCoins(ctx.fbid, ctx.game.settings.invite_coins);
    --left;
  }
  return jsonReply(reply);
}

}  // namespace

void addFriendEndpoints(GameApi& api) {
  api.add({"load-thumb.php", {wholeParam("obj", 1, 500), fbidParam()}, TxMode::Read, loadThumb});
  api.add({"add-invite-friend.php",
           {fbidParam(), idListParam("request_ids")},
           TxMode::Read,
           addInviteFriend});
}

}  // namespace lumora::server
