/*
 * Asks the royal project question and settles its result. onAnswered pays a right answer, clears
 * the quiz flag in the record shared with the card, reports the outcome and closes the panel.
 */
#include "panels/run/royal_project_quiz.hpp"

#include "app/state_changes.hpp"
#include "panels/run/royal_project_card.hpp"

namespace lumora::royal_project_quiz {

namespace {

constexpr int kQuizId = 2;
constexpr float kHeadingSize = 22;
constexpr float kHeadingY = 150;
constexpr float kQuestionY = 260;
constexpr float kQuestionHeight = 120;

}  // namespace

RoyalProjectQuiz::RoyalProjectQuiz(Game& game)
    : TwoAnswerQuiz(
          game, {"popupJob2", "assets/game-project-bg.png", "backButton", "assets/back-button.png"},
          kQuizId, kQuestionY, kQuestionHeight) {
  heading_ = &addHeading(kHeadingY, kHeadingSize, Heading::Wrapped);
}

void RoyalProjectQuiz::setQuiz(QuizRecord record) {
  TwoAnswerQuiz::setQuiz(std::move(record));
  setHeading(*heading_, "โครงการอันเนื่องมาจากพระราชดำริ จังหวัด" + game_.appData.me.provincestart);
  showQuestion();
}

void RoyalProjectQuiz::onAnswered(const panel::Reward& reward) {
  if (reward.granted) change::addCoins(game_, reward.coin);
  // Right or wrong, the quiz is used up; the card, which shares the record, drops its button.
  if (auto* card = dynamic_cast<royal_project_card::RoyalProjectCard*>(game_.run.popupJob.get())) {
    // goquizVisible clears the shared flag and lays out the button the card has left.
    card->goquizVisible();
  } else if (record()) {
    record()->quiz = false;
  }
  game_.alert(reward.granted ? "ตอบถูก ได้รับเหรียญทอง " + std::to_string(reward.coin)
                             : std::string("ตอบผิด"));
  // The quiz is spent by now, so only an unclaimed share reward keeps the run screen's job button;
  // with no record it goes too.
  if (!record() || !record()->share) {
    if (engine::Button* button = game_.run.btn_job.get()) button->visible = false;
  }
  close();
}

}  // namespace lumora::royal_project_quiz
