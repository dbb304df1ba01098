#pragma once

#include "panels/run_panel.hpp"

namespace lumora::knowledge {

// The knowledge card: a question and its answer, shared to Facebook for coins. Built hidden by the
// run screen.
class Knowledge : public panel::QuizPanel {
 public:
  explicit Knowledge(Game& game);
};

}  // namespace lumora::knowledge
