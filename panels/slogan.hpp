#pragma once

#include "panels/run_panel.hpp"

namespace lumora::slogan {

// The province slogan quiz: pick the slogan's missing word. Built hidden by the run screen.
class Slogan : public panel::QuizPanel {
 public:
  explicit Slogan(Game& game);
};

}  // namespace lumora::slogan
