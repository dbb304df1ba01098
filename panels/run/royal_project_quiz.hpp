#pragma once

#include "panels/run/two_answer_quiz.hpp"

namespace lumora::job2 {

// The royal project quiz, on the record the card was handed too. Built hidden by the run screen.
class Job2 : public panel::TwoAnswerQuiz {
 public:
  explicit Job2(Game& game);

  void setQuiz(QuizRecord record) override;

 private:
  void onAnswered(const panel::Reward& reward) override;

  engine::Text* heading_ = nullptr;
};

}  // namespace lumora::job2
