#pragma once

#include "panels/run/two_answer_quiz.hpp"

namespace lumora::slogan {

// The province slogan quiz: pick the slogan's missing word. Built hidden by the run screen.
class Slogan : public panel::TwoAnswerQuiz {
 public:
  explicit Slogan(Game& game);

  void setQuiz(QuizRecord record) override;

 private:
  void onAnswered(const panel::Reward& reward) override;

  engine::Text* province_ = nullptr;
};

}  // namespace lumora::slogan
