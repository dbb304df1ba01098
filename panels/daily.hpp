#pragma once

#include "panels/panel.hpp"

namespace lumora::daily {

// The daily prize: today's present and the five prizes of the series. Built hidden by the run
// screen.
class Daily : public panel::Panel {
 public:
  explicit Daily(Game& game);
};

// Builds the hidden panel and registers it as game.popupDaily and game.daily.
Daily& create(Game& game, engine::Group& parent);

}  // namespace lumora::daily
