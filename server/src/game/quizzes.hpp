#pragma once

#include <set>
#include <string>

#include "content/content.hpp"

namespace lumora::server {

// What a province still offers the player: the slogan quiz, the royal project card's share
// reward and its quiz, and the knowledge card's share reward, each once.
struct QuizOffer {
  bool slogan = false;
  bool jobShare = false;
  bool jobQuiz = false;
  bool knowledge = false;

  bool royalCard() const { return jobShare || jobQuiz; }
};

// `claimed`: the claim kinds the player has used in the province.
QuizOffer quizOffer(const Province& province, const std::set<std::string>& claimed);

// Quiz records are named by province and kind: 1 slogan, 2 royal project, 3 knowledge.
std::string questionId(int provinceid, int kind);

}  // namespace lumora::server
