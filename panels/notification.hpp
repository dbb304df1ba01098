#pragma once

#include "panels/panel.hpp"

namespace lumora::notification {

// The notifications panel: what friends' actions have left for the player. Built hidden by the run
// screen.
class Notification : public panel::Panel {
 public:
  explicit Notification(Game& game);
};

// Builds the hidden panel and registers it as game.popupNotification and game.notification.
Notification& create(Game& game, engine::Group& parent);

}  // namespace lumora::notification
