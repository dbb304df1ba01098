/*
 * Passes the alert background, the panel's name and its close button to the run panel base.
 */
#include "panels/notification.hpp"

namespace lumora::notification {

Notification::Notification(Game& game)
    : RunPanel(game, {"popupNotification", "assets/alert-bg.png", "gobackButton",
                      "assets/ok-button.png"}) {}

}  // namespace lumora::notification
