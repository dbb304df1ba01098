#pragma once

#include "panels/run_panel.hpp"

namespace lumora::job2 {

// The royal project quiz, on the record the card was handed too. Built hidden by the run screen.
class Job2 : public panel::QuizPanel {
 public:
  explicit Job2(Game& game);
};

}  // namespace lumora::job2
