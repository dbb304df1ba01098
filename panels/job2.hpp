#pragma once

#include "panels/panel.hpp"

namespace lumora::job2 {

// The royal project quiz, on the record the card was handed too. Built hidden by the run screen.
class Job2 : public panel::QuizPanel {
 public:
  explicit Job2(Game& game);
};

// Builds the hidden panel and registers it as game.popupJob2 and game.job2.
Job2& create(Game& game, engine::Group& parent);

}  // namespace lumora::job2
