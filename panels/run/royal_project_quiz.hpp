#pragma once

#include "panels/run/two_answer_quiz.hpp"

namespace lumora::royal_project_quiz {

// The royal project quiz, on the record the card was handed too. Built hidden by the run screen.
class RoyalProjectQuiz : public panel::TwoAnswerQuiz {
 public:
  explicit RoyalProjectQuiz(Game& game);

  void setQuiz(QuizRecord record) override;

 private:
  void onAnswered(const panel::Reward& reward) override;

  engine::Text* heading_ = nullptr;
};

}  // namespace lumora::royal_project_quiz
