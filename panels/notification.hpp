#pragma once

#include "panels/run_panel.hpp"

namespace lumora::notification {

// The notifications panel: what friends' actions have left for the player. Built hidden by the run
// screen.
class Notification : public panel::RunPanel {
 public:
  explicit Notification(Game& game);
};

}  // namespace lumora::notification
