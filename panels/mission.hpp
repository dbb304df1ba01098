#pragma once

#include "panels/panel.hpp"

namespace lumora::mission {

// The missions panel: the tools the current province's mission needs, and handing it in. Built
// hidden by the run screen.
class Mission : public panel::Panel {
 public:
  explicit Mission(Game& game);
};

// Builds the hidden panel and registers it as game.popupMission and game.mission.
Mission& create(Game& game, engine::Group& parent);

}  // namespace lumora::mission
