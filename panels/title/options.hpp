#pragma once

#include <string>

#include "app/game.hpp"
#include "app/panel.hpp"

namespace lumora::options {

// The options panel of the title screen: a menu of the information pages, the ranking and
// donation screens, the doctor links, the sponsor's page and back. It holds the four
// information panels above its buttons; while one is open, the menu's buttons are disabled.
class Options : public Panel {
 public:
  explicit Options(Game& game);

 private:
  void show(engine::WeakRef<Panel> TitleModules::*slot);
  // Ranking and donation play the third music stream.
  void goTo(const std::string& screen);
  void onBack();
};

}  // namespace lumora::options
