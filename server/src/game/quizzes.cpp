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

std::string questionId(int provinceid, int kind) {
  return std::to_string(provinceid * 10 + kind);
}

}  // namespace lumora::server
