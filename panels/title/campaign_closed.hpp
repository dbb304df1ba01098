#pragma once

#include "app/panel.hpp"

namespace lumora::closeapp {

// The closed-campaign panel: one full-screen picture and no buttons. Once shown it stays, and
// the title screen beneath it keeps its buttons disabled.
class Closeapp : public Panel {
 public:
  explicit Closeapp(Game& game) : Panel(game, "popupCloseapp", "assets/bg-close.png") {}
};

}  // namespace lumora::closeapp
