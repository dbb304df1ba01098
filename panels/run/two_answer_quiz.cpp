/*
 * Lays out a card with one question and two answers, and carries the player's choice to the
 * server. The constructor creates the texts empty and the buttons disabled; showQuestion fills
 * them from the record kept by the quiz and enables the buttons. A tap goes to sendAnswer, and a
 * readable reply goes to the derived quiz through onAnswered. All places are measured from
 * cardOrigin.
 */
#include "panels/run/two_answer_quiz.hpp"

#include "app/game_server.hpp"
#include "app/state_changes.hpp"
#include "panels/run/quiz_text.hpp"

namespace lumora::panel {

namespace {

constexpr float kCardWidth = 360;
constexpr float kCardHeight = 570;
constexpr float kTextWidth = 280;  // inside the card's frame
constexpr float kQuestionSize = 18;
constexpr float kAnswerSize = 18;
// The answer rows: buttons at the left, their answers in the slots beside them.
constexpr float kFirstRowY = 362;
// The rows sit at 362 and 362 + 62 = 424 below the card's top.
constexpr float kRowGap = 62;
constexpr float kButtonX = 55;
constexpr float kAnswerX = 200;
constexpr float kAnswerWidth = 215;
constexpr float kSlotWidth = 230, kSlotHeight = 56;
constexpr engine::Color kSlot{255, 255, 255, 140};
constexpr const char* kIds[2] = {"aButton", "bButton"};
constexpr const char* kPictures[2] = {"assets/a-button.png", "assets/b-button.png"};
// Pointers to members, so that the loop in showQuestion can pick answer1 or answer2 by row.
constexpr std::string Quiz::*kAnswerKeys[2] = {&Quiz::answer1, &Quiz::answer2};
constexpr engine::Color kInk{90, 50, 20, 255};

}  // namespace

// The card is centred on (xCo, yCo), so its corner lies 180 to the left and 285 above.
CardPoint cardOrigin(const AppData& a) {
  return {a.xCo - kCardWidth / 2, a.yCo - kCardHeight / 2};
}

TwoAnswerQuiz::TwoAnswerQuiz(Game& game, const Look& look, int quizid, float questionY,
                             float questionHeight)
    : QuizPanel(game, look), quizid_(quizid), questionHeight_(questionHeight) {
  const CardPoint card = cardOrigin(game.appData);
  question_ = &game.display.text(
      *this, "", {game.font(kQuestionSize), kInk, engine::TextAlign::Center, kTextWidth - 20});
  question_->setPosition(card.x + kCardWidth / 2, card.y + questionY);

  for (int i = 0; i < 2; ++i) {
    const float y = card.y + kFirstRowY + kRowGap * static_cast<float>(i);
    // The handler captures n by value, so each button keeps its own number: aButton sends 1 and
    // bButton sends 2.
    engine::Button& b = addButton(kIds[i], {kPictures[i], {}}, card.x + kButtonX, y,
                                  [this, n = i + 1] { sendAnswer(n); });
    // Disabled until showQuestion has a record, since there is nothing to answer yet.
    b.setEnabled(false);
    buttons_[i] = &b;
    engine::Rectangle& slot = game.display.rect(*this, kSlotWidth, kSlotHeight, kSlot);
    slot.setPosition(card.x + kAnswerX, y);
    answers_[i] = &game.display.text(
        *this, "", {game.font(kAnswerSize), kInk, engine::TextAlign::Center, kAnswerWidth});
    answers_[i]->setPosition(card.x + kAnswerX, y);
  }
}

engine::Text& TwoAnswerQuiz::addHeading(float y, float size, Heading kind) {
  const CardPoint card = cardOrigin(game_.appData);
  // A wrap width of 0 marks a one-line heading; setHeading reads it back from the style to decide
  // whether to shrink.
  const float wrap = kind == Heading::Wrapped ? kTextWidth : 0;
  engine::Text& heading =
      game_.display.text(*this, "", {game_.font(size), kInk, engine::TextAlign::Center, wrap});
  heading.setPosition(card.x + kCardWidth / 2, card.y + y);
  return heading;
}

void TwoAnswerQuiz::setHeading(engine::Text& heading, std::string text) {
  heading.setText(std::move(text));
  // A long province name must not run off the card.
  const float width = heading.width();
  // A one-line heading 350 wide is scaled by 280 / 350 = 0.8. Anything that fits, and any wrapped
  // heading, gets 1, which also undoes the shrinking of an earlier, longer text.
  heading.setScale(heading.style().wrapWidth == 0 && width > kTextWidth ? kTextWidth / width : 1);
}

void TwoAnswerQuiz::showQuestion() {
  question_->setText(recordText(record(), &Quiz::question));
  // A long slogan is drawn smaller rather than spill out of its slot.
  const float height = question_->height();
  // With a limit of 130, a question 200 high is scaled to 0.65. The height is measured after
  // setText, because it depends on the new text.
  question_->setScale(height > questionHeight_ ? questionHeight_ / height : 1);
  for (int i = 0; i < 2; ++i) {
    answers_[i]->setText(recordText(record(), kAnswerKeys[i]));
    buttons_[i]->setEnabled(record() != nullptr);
  }
}

void TwoAnswerQuiz::sendAnswer(int n) {
  // This method is public and can be called without a record; the question id is then sent empty.
  const std::string questionid = record() ? record()->questionid : std::string();
  Query query = Query::player();
  query.add("provinceid", game_.appData.me.provinceid)
      .add("quizid", quizid_)
      .add("questionid", questionid)
      .add("answer", n);
  game_.getBehindLoad("send-quiz.php", query, lifetime(), [this](const nlohmann::json& reply) {
    // A reply that cannot be read leaves the quiz open, as a failed transfer does.
    if (const auto reward = decodeReward(reply)) {
      // onAnswered may add the reward to the coins itself, so the player's state from the reply is
      // applied after it and has the last word.
      onAnswered(*reward);
      change::follow(game_, decodeMeNow(reply));
    }
  });
}

}  // namespace lumora::panel
