#pragma once

#include "panels/run_panel.hpp"

namespace lumora::job {

// The royal project card: the project, its share reward and the way to its quiz. Built hidden by
// the run screen.
class Job : public panel::QuizPanel {
 public:
  explicit Job(Game& game);
};

}  // namespace lumora::job
