/*
 * Works out which quizzes and card shares a province still offers and what an answer or share
 * earns. Claims come in as arguments and are only read, so the caller has to record a used quiz or
 * a paid share.
 */
#include "game/quizzes.hpp"

#include "game/claim_kinds.hpp"

namespace lumora::server {

QuizOffer quizOffer(const Province& province, const std::set<std::string>& claimed) {
  auto open = [&](const char* kind) { return claimed.count(kind) == 0; };
  QuizOffer offer;
  offer.slogan = province.slogan && open(claim::sloganQuiz);
  offer.jobShare = province.royal && open(claim::jobShare);
  offer.jobQuiz = province.royal && open(claim::jobQuiz);
  offer.knowledge = !province.knowledge.empty() && open(claim::knowledgeShare);
  return offer;
}

// Province 12 with kind 1 gives "121"; ids stay distinct while kind is a single digit.
std::string questionId(int provinceid, int kind) {
  return std::to_string(provinceid * 10 + kind);
}

// The pointer leads into province, so it must not outlive it.
const TwoAnswerQuiz* answerableQuiz(const Province& province, int quizid) {
  if (quizid == 1 && province.slogan) return &*province.slogan;
  if (quizid == 2 && province.royal) return &province.royal->quiz;
  return nullptr;
}

Reward quizReward(const TwoAnswerQuiz& quiz, int answer, bool used, const Settings& settings) {
  if (used || answer != quiz.right) return {};
  return {true, settings.quiz_coins};
}

std::optional<ShareKind> shareKind(const std::string& stype) {
  if (stype == "job") return ShareKind::Job;
  if (stype == "knowledge") return ShareKind::Knowledge;
  return std::nullopt;
}

Reward shareReward(ShareKind kind, bool claimed, bool shared, const Settings& settings) {
  if (claimed || (kind == ShareKind::Knowledge && !shared)) return {};
  return {true, settings.share_coins};
}

}  // namespace lumora::server
