#pragma once

#include <optional>
#include <set>
#include <string>

#include "content/content.hpp"
#include "game/settings.hpp"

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

// The two-answer quiz that send-quiz.php answers by its number (1 slogan, 2 royal project), or
// null when the province has none of that number.
const TwoAnswerQuiz* answerableQuiz(const Province& province, int quizid);

struct Reward {
  bool granted = false;
  int coin = 0;
};

// An answer to a quiz: a right one earns quiz_coins, a wrong one nothing, and either uses the
// quiz up, so a quiz already used earns nothing.
Reward quizReward(const TwoAnswerQuiz& quiz, int answer, bool used, const Settings& settings);

// The cards whose share earns coins, by the app's `stype`: "job" (the royal project card) and
// "knowledge".
enum class ShareKind { Job, Knowledge };
std::optional<ShareKind> shareKind(const std::string& stype);

// share_coins once per province and kind; the knowledge card's only after share.php recorded
// a share of it (the royal project card has no such step).
Reward shareReward(ShareKind kind, bool claimed, bool shared, const Settings& settings);

}  // namespace lumora::server
