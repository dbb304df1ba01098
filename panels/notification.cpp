#include "panels/notification.hpp"

namespace lumora::notification {

Notification::Notification(Game& game)
    : Panel(game,
            {"popupNotification", "assets/alert-bg.png", "gobackButton", "assets/ok-button.png"}) {}

Notification& create(Game& game, engine::Group& parent) {
  Notification& built = parent.add<Notification>(game);
  panel::expose(built, game.popupNotification, game.notification);
  return built;
}

}  // namespace lumora::notification
