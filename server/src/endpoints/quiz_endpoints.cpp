/*
 * Pays coins for answering a province's quizzes and for sharing its cards. Each handler goes
 * through reachedProvince first, which brings the run up to date and turns away a province the
 * player has not reached. Claims mark what has been used up, so a repeat is refused; for the
 * knowledge card, share must have recorded it before shareSuccess finds it shared. Coins are added
 * before meNow reads the player, so the reply shows the new total.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/claim_kinds.hpp"
#include "game/quizzes.hpp"
#include "storage/claims.hpp"
#include "storage/players.hpp"
#include "storage/shares.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// The knowledge card's number in questionId. send-quiz.php takes only 1 and 2, so this one is
// shared and not answered.
constexpr int kKnowledgeQuiz = 3;
constexpr const char* kKnowledgeShare = "knowledge";

// The province the request names, which the player must have reached.
const Province& reachedProvince(RequestContext& ctx) {
  const Province& province = provinceArg(ctx);
  requireReachedProvince(ctx, advanceRun(ctx), province.id);
  return province;
}

void requireQuestion(RequestContext& ctx, const Province& province, int kind) {
  // The id must equal what questionId gives for this province and number, so it cannot be chosen
  // independently of them.
  if (ctx.args.text("questionid") != questionId(province.id, kind))
    throw BadRequest("unknown question");
}

HttpResponse sendQuiz(RequestContext& ctx) {
  const Province& province = reachedProvince(ctx);
  const int quizid = ctx.args.integer("quizid");
  const TwoAnswerQuiz* quiz = answerableQuiz(province, quizid);
  if (!quiz) throw BadRequest("the province has no such quiz");
  requireQuestion(ctx, province, quizid);

  Claims claims(ctx.tx);
  // The endpoint limits quizid to 1 or 2, so anything but 1 is the job quiz here.
  const char* kind = quizid == 1 ? claim::sloganQuiz : claim::jobQuiz;
  const bool used = claims.has(ctx.fbid, kind, province.id);
  const Reward reward = quizReward(*quiz, ctx.args.integer("answer"), used, ctx.game.settings);
  if (used) return jsonReply(refused());
  ctx.tx.requireWrite();
  // Right or wrong, the answer uses the quiz up.
  if (!claims.add(ctx.fbid, kind, province.id, ctx.nowMs) || !reward.granted)
    return jsonReply(refused());
  // Reached only when add returned true and the reward was granted: a failed add pays nothing,
  // even for a right answer.
  Players(ctx.tx).addCoins(ctx.fbid, reward.coin, ctx.nowMs);
  return jsonReply(done({{"coin", reward.coin}, {"me", meNow(ctx)}}));
}

// Answers in plain text: "Y|" and the share's id.
HttpResponse share(RequestContext& ctx) {
  const Province& province = reachedProvince(ctx);
  if (shareKind(ctx.args.text("stype")) != ShareKind::Knowledge)
    throw BadRequest("only the knowledge card is shared here");
  requireQuestion(ctx, province, kKnowledgeQuiz);
  Shares shares(ctx.tx);
  // A card shared before keeps its first id, and answering with it writes nothing.
  auto id = shares.find(ctx.fbid, province.id, kKnowledgeShare);
  if (!id) {
    ctx.tx.requireWrite();
    id = shares.record(ctx.fbid, province.id, kKnowledgeShare, ctx.args.text("questionid"),
                       ctx.nowMs);
  }
  return textReply("Y|" + std::to_string(*id));
}

HttpResponse shareSuccess(RequestContext& ctx) {
  const Province& province = reachedProvince(ctx);
  const auto kind = shareKind(ctx.args.text("stype"));
  if (!kind) throw BadRequest("unknown card kind");
  if (*kind == ShareKind::Job && !province.royal)
    throw BadRequest("the province has no royal project");

  Claims claims(ctx.tx);
  const char* claimKind = *kind == ShareKind::Job ? claim::jobShare : claim::knowledgeShare;
  // Only the knowledge card has its share looked up; for a job card the query is skipped and
  // shareReward gets false.
  const bool shared = *kind == ShareKind::Knowledge &&
                      Shares(ctx.tx).shared(ctx.fbid, province.id, kKnowledgeShare);
  const Reward reward =
      shareReward(*kind, claims.has(ctx.fbid, claimKind, province.id), shared, ctx.game.settings);
  if (!reward.granted) return jsonReply(refused());
  ctx.tx.requireWrite();
  // The claim goes in before the coins, so a false from add ends the request with nothing paid.
  if (!claims.add(ctx.fbid, claimKind, province.id, ctx.nowMs)) return jsonReply(refused());
  Players(ctx.tx).addCoins(ctx.fbid, reward.coin, ctx.nowMs);
  return jsonReply(done({{"coin", reward.coin}, {"me", meNow(ctx)}}));
}

}  // namespace

// The two endpoints that pay coins open in Write. share.php opens in Read, since a repeated share
// only looks up its id, and asks to write for a first one.
std::vector<Endpoint> quizEndpoints(const Content& content) {
  const ParamSpec province = provinceParam(content);
  const ParamSpec questionid = textParam("questionid", 16);
  const ParamSpec stype = textParam("stype", 16);
  return {
      {"send-quiz.php",
       HttpMethod::Get,
       TxMode::Write,
       {province, wholeParam("quizid", 1, 2), questionid, wholeParam("answer", 1, 2)},
       sendQuiz},
      {"share.php", HttpMethod::Get, TxMode::Read, {province, questionid, stype}, share},
      {"share-success.php", HttpMethod::Get, TxMode::Write, {province, stype}, shareSuccess},
  };
}

}  // namespace lumora::server
