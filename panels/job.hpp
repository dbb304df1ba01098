#pragma once

#include "panels/panel.hpp"

namespace lumora::job {

// The royal project card: the project, its share reward and the way to its quiz. Built hidden by
// the run screen.
class Job : public panel::QuizPanel {
 public:
  explicit Job(Game& game);
};

// Builds the hidden panel and registers it as game.popupJob and game.job.
Job& create(Game& game, engine::Group& parent);

}  // namespace lumora::job
