#pragma once

#include <array>

#include "engine/text.hpp"
#include "panels/run/reward_reply.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::panel {

// Places on the 360 x 570 card, from its top left corner.
struct CardPoint {
  float x = 0, y = 0;
};
CardPoint cardOrigin(const AppData& a);

// A quiz of two answers: the question, and "aButton" and "bButton" one above the other, each
// beside its answer. The slogan quiz and the royal project quiz differ in their headings and in
// what a judged answer changes.
class TwoAnswerQuiz : public QuizPanel {
 public:
  // `quizid` is the quiz's number in send-quiz.php; the question is centred at `questionY` on
  // the card and kept within `questionHeight`.
  TwoAnswerQuiz(Game& game, const Look& look, int quizid, float questionY, float questionHeight);

  // Sends answer n (1 or 2) behind the loading overlay.
  void sendAnswer(int n);

 protected:
  // Writes the question and the answers of the record kept; the answer buttons wait for it.
  void showQuestion();
  // A heading of the card, centred at `y`: on one line, shrunk when too wide for the card, or
  // wrapped to the card's inner width.
  enum class Heading { OneLine, Wrapped };
  engine::Text& addHeading(float y, float size, Heading kind);
  void setHeading(engine::Text& heading, std::string text);
  // The server judged the answer; the quiz is over for this visit.
  virtual void onAnswered(const Reward& reward) = 0;

 private:
  int quizid_;
  float questionHeight_;
  engine::Text* question_ = nullptr;
  std::array<engine::Button*, 2> buttons_{};
  std::array<engine::Text*, 2> answers_{};
};

}  // namespace lumora::panel
