/*
 * Serves the running game: the player's state, drinking, check-ins, surprise rewards and the
 * quizzes still on offer. Apart from loadRandom, the handlers work from advanceRun, so they decide
 * on the run as it stands now. The load and check handlers show what is open, and the send
 * handlers decide again for themselves, since the run or the claims may have changed in between.
 * The endpoints open in Read, and a handler that has something of its own to store calls
 * requireWrite once its checks have passed.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/blink.hpp"
#include "game/checkin.hpp"
#include "game/claim_kinds.hpp"
#include "game/quizzes.hpp"
#include "storage/claims.hpp"
#include "storage/friends.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse loadMyData(RequestContext& ctx) {
  const Player p = advanceRun(ctx);
  // The optional fields are dereferenced below, and zoneOf throws without a zone or a run start.
  // This check gives a player who has not finished choosing a refusal instead of an error.
  if (!p.zoneid || !p.runStartedAt || !p.chaid) return jsonReply(refused());
  const Zone& zone = zoneOf(ctx, p);
  const StretchNames stretch = currentStretch(ctx, p, zone);
  JsonWriter out;
  out.beginObject()
      .text("status", "true")
      .text("chaid", std::to_string(*p.chaid))
      .text("kilometer", kilometreText(p.run.kilometer))
      .number("friendnum", Friends(ctx.tx).playingCount(ctx.fbid))
      .number("speed", currentSpeed(p.run))
      .number("water", shownWater(p.run.water))
      .text("zoneid", std::to_string(*p.zoneid))
      .number("provinceid", stretch.provinceid)
      .text("provincestart", stretch.start)
      .text("provinceend", stretch.end)
      .real("currentrun", oneDecimal(p.run.stretchKm))
      .real("endrun", stretchLength(p.run, zone))
      .number("coin", p.coins)
      .text("ends", flag(p.run.finished()));
  // Adds the me object inside the reply that is still open, so it has to come before endObject.
  writeMe(out, ctx, p);
  return jsonReply(out.endObject());
}

HttpResponse loadRandom(RequestContext& ctx) {
  const auto runners = Friends(ctx.tx).runners(ctx.fbid);
  json random = json::array();
  // Asks for two positions among the friends' runners. Each is used as an index, so the size
  // passed must be that of this same list.
  for (std::size_t i : drawPositions(runners.size(), 2, ctx.game.random)) {
    random.push_back({{"friendid", runners[i].fbid}, {"chaid", std::to_string(runners[i].chaid)}});
  }
  return jsonReply(done({{"random", random}}));
}

// The quizzes a province the player has reached still offers.
QuizOffer offerOf(RequestContext& ctx, const Province& province) {
  requireReachedProvince(ctx, advanceRun(ctx), province.id);
  return quizOffer(province, Claims(ctx.tx).of(ctx.fbid, province.id));
}

// Gives only the flags; loadQuiz gives the texts. Both take the offer from offerOf, which keeps
// their answers in step.
HttpResponse checkQuiz(RequestContext& ctx) {
  const QuizOffer offer = offerOf(ctx, provinceArg(ctx));
  return jsonReply(done({{"quiz1", flag(offer.slogan)},
                         {"quiz2", flag(offer.royalCard())},
                         {"quiz3", flag(offer.knowledge)}}));
}

HttpResponse loadQuiz(RequestContext& ctx) {
  const Province& province = provinceArg(ctx);
  const QuizOffer offer = offerOf(ctx, province);
  json reply = done();
  // A quiz that is not on offer is left out of the reply altogether, and the province's slogan is
  // dereferenced only behind this flag.
  if (offer.slogan) {
    reply["quiz1"] = {{"questionid", questionId(province.id, 1)},
                      {"question", province.slogan->question},
                      {"answer1", province.slogan->answer1},
                      {"answer2", province.slogan->answer2}};
  }
  // The share and the quiz of this card are claimed separately, so the entry carries a flag for
  // each beside the texts.
  if (offer.royalCard()) {
    const RoyalProject& r = *province.royal;
    reply["quiz2"] = {{"questionid", questionId(province.id, 2)},
                      {"pic", r.pic},
                      {"detail", r.detail},
                      {"link", r.link},
                      {"share", flag(offer.jobShare)},
                      {"quiz", flag(offer.jobQuiz)},
                      {"question", r.quiz.question},
                      {"answer1", r.quiz.answer1},
                      {"answer2", r.quiz.answer2}};
  }
  if (offer.knowledge) {
    const KnowledgeCard* k = ctx.game.content.knowledge(province.knowledge);
    reply["quiz3"] = {
        {"questionid", questionId(province.id, 3)}, {"title", k->title}, {"detail", k->detail}};
  }
  return jsonReply(reply);
}

HttpResponse drinkWater(RequestContext& ctx) {
  Player p = advanceRun(ctx);
  // When the drink is refused, the handler saves nothing but still answers with the current water
  // and speed.
  const bool drinks = p.running() && mayDrink(p.run);
  if (drinks) {
    ctx.tx.requireWrite();
    // Fills up to 100 whatever was left, so 35 becomes 100. The reply below reads p.run after
    // this, so its speed is worked out from the filled water.
    p.run.water = 100;
    saveRun(ctx, p);
  }
  JsonWriter out;
  out.beginObject()
      .text("status", flag(drinks))
      .number("water", shownWater(p.run.water))
      .number("speed", currentSpeed(p.run))
      .endObject();
  return jsonReply(out);
}

HttpResponse loadCheckin(RequestContext& ctx) {
  const Province& province = provinceArg(ctx);
  const Player p = advanceRun(ctx);
  requireReachedProvince(ctx, p, province.id);
  // Two different answers: a province not yet on the player's way has already thrown above, while
  // one that is reached but whose check-in is not, or is already claimed, gets a plain refusal.
  if (!checkinReached(p.run, zoneOf(ctx, p), province.id) ||
      Claims(ctx.tx).has(ctx.fbid, claim::checkin, province.id)) {
    return jsonReply(refused({{"checkinid", ""}}));
  }
  return jsonReply(done({{"checkinid", std::to_string(province.id)}}));
}

HttpResponse sendCheckin(RequestContext& ctx) {
  const Province& province = provinceArg(ctx);
  const Player p = advanceRun(ctx);
  requireReachedProvince(ctx, p, province.id);
  // The place's id is the province's own.
  if (ctx.args.integer("checkinid") != province.id) throw BadRequest("unknown check-in place");
  if (!checkinReached(p.run, zoneOf(ctx, p), province.id)) return jsonReply(refused());
  Claims claims(ctx.tx);
  // Tested before requireWrite, so a repeated check-in is refused without asking to write.
  if (claims.has(ctx.fbid, claim::checkin, province.id)) return jsonReply(refused());
  ctx.tx.requireWrite();
  claims.add(ctx.fbid, claim::checkin, province.id, ctx.nowMs);
  // Paid through Players, as p is a snapshot taken before the payment; meNow then reads the new
  // total.
  Players(ctx.tx).addCoins(ctx.fbid, ctx.game.settings.checkin_coins, ctx.nowMs);
  return jsonReply(done({{"coin", ctx.game.settings.checkin_coins}, {"me", meNow(ctx)}}));
}

HttpResponse loadBlink(RequestContext& ctx) {
  const Player p = advanceRun(ctx);
  if (!p.running()) return jsonReply(refused());
  // With blinkSeq at 4 the reward on offer is "5". Nothing is counted up here, so loading again
  // offers the same id until sendBlink raises blinkSeq.
  return jsonReply(done({{"blinkid", std::to_string(p.blinkSeq + 1)},
                         {"stoptime", blinkStoptime(p.run, ctx.game.settings)}}));
}

HttpResponse sendBlink(RequestContext& ctx) {
  Player p = advanceRun(ctx);
  // An id that was never issued is a bad request, a refused claim is an ordinary reply, and only
  // Granted goes on to draw a prize.
  switch (claimBlink(p, ctx.args.whole("blinkid"), ctx.game.settings)) {
    case BlinkClaim::NeverIssued:
      throw BadRequest("unknown surprise reward");
    case BlinkClaim::Refused:
      return jsonReply(refused());
    case BlinkClaim::Granted:
      break;
  }
  ctx.tx.requireWrite();
  Players players(ctx.tx);
  const Prize& prize = drawPrize(ctx.game.content.blinkPrizes(), ctx.game.random);
  json blink = {{"num", prize.num}, {"toolid", prize.toolid}};
  // A prize whose toolid matches no tool in the content is paid in coins, with num as the amount:
  // a num of 50 adds 50 coins.
  if (const Tool* tool = ctx.game.content.tool(prize.toolid)) {
    players.addTool(ctx.fbid, tool->id, prize.num, ctx.nowMs);
    blink["name"] = tool->name;
    blink["pic"] = tool->pic;
  } else {
    players.addCoins(ctx.fbid, prize.num, ctx.nowMs);
    blink["name"] = "เหรียญทอง";
    blink["pic"] = "";
  }
  // Uses the reward up: the hours start again from 0, and blinkSeq going from 4 to 5 makes
  // loadBlink offer 6 next. Both changes are made on the local p, so they need the saveRun below
  // to be kept.
  p.run.blinkHours = 0;
  p.blinkSeq += 1;
  saveRun(ctx, p);
  return jsonReply(done({{"blink", blink}, {"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> runEndpoints(const Content& content) {
  // One spec serves all the province endpoints. checkinid is built by the same function under its
  // own name, so it has the same range, which follows the content.
  const ParamSpec province = provinceParam(content);
  return {
      {"load-my-data.php", HttpMethod::Get, TxMode::Read, {}, loadMyData},
      {"load-random.php", HttpMethod::Get, TxMode::Read, {}, loadRandom},
      {"check-quiz.php", HttpMethod::Get, TxMode::Read, {province}, checkQuiz},
      {"load-quiz.php", HttpMethod::Get, TxMode::Read, {province}, loadQuiz},
      {"drink-water.php", HttpMethod::Get, TxMode::Read, {}, drinkWater},
      {"load-checkin.php",
       HttpMethod::Get,
       TxMode::Read,
       {province, textParam("currentrun", 32, Presence::Optional)},
       loadCheckin},
      {"send-checkin.php",
       HttpMethod::Get,
       TxMode::Read,
       {province, provinceParam(content, "checkinid")},
       sendCheckin},
      {"load-blink.php", HttpMethod::Get, TxMode::Read, {}, loadBlink},
      {"send-blink.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("blinkid", 1, 1000000000)},
       sendBlink},
  };
}

}  // namespace lumora::server
