#include "panels/run/slogan.hpp"

#include "app/state_changes.hpp"

namespace lumora::slogan {

namespace {

constexpr int kQuizId = 1;
constexpr float kHeadingSize = 26;
// The card has no banner: the province's heading takes its place, above the question's slot.
constexpr float kProvinceY = 95;
constexpr float kAskY = 145;
constexpr float kQuestionY = 250;
constexpr float kQuestionHeight = 130;

}  // namespace

Slogan::Slogan(Game& game)
    : TwoAnswerQuiz(
          game,
          {"popupSlogan", "assets/game-province-bg.png", "backButton", "assets/back-button.png"},
          kQuizId, kQuestionY, kQuestionHeight) {
  province_ = &addHeading(kProvinceY, kHeadingSize, Heading::OneLine);
  setHeading(addHeading(kAskY, kHeadingSize, Heading::OneLine), "คำที่หายไปคือคำว่าอะไร?");
}

void Slogan::setQuiz(QuizRecord record) {
  TwoAnswerQuiz::setQuiz(std::move(record));
  setHeading(*province_, "คำขวัญจังหวัด" + game_.appData.me.provincestart);
  showQuestion();
}

void Slogan::onAnswered(const panel::Reward& reward) {
  if (reward.granted) {
    change::addCoins(game_, reward.coin);
    game_.alert("ตอบถูก ได้รับเหรียญทอง " + std::to_string(reward.coin));
  } else {
    game_.alert("ตอบผิด");
  }
  // One answer per offer: the quiz leaves the run screen until it is offered again.
  if (engine::Button* button = game_.run.btn_slogan.get()) button->visible = false;
  close();
}

}  // namespace lumora::slogan
