#include "panels/selectfriend.hpp"

namespace lumora::selectfriend {

SelectFriend::SelectFriend(Game& game)
    : RunPanel(game, {"popupSelectfriend", "assets/selectfriend-bg.png", "backButton",
                      "assets/back-button.png"}) {
  // It opens over the missions panel, which stays open: closing it releases nothing of the
  // run screen.
  onClose = {};
}

}  // namespace lumora::selectfriend
