#pragma once

#include "panels/panel.hpp"

namespace lumora::knowledge {

// The knowledge card: a question and its answer, shared to Facebook for coins. Built hidden by the
// run screen.
class Knowledge : public panel::QuizPanel {
 public:
  explicit Knowledge(Game& game);
};

// Builds the hidden panel and registers it as game.popupKnowledge and game.knowledge.
Knowledge& create(Game& game, engine::Group& parent);

}  // namespace lumora::knowledge
