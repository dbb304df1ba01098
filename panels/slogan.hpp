#pragma once

#include "panels/panel.hpp"

namespace lumora::slogan {

// The province slogan quiz: pick the slogan's missing word. Built hidden by the run screen.
class Slogan : public panel::QuizPanel {
 public:
  explicit Slogan(Game& game);
};

// Builds the hidden panel and registers it as game.popupSlogan and game.slogan.
Slogan& create(Game& game, engine::Group& parent);

}  // namespace lumora::slogan
