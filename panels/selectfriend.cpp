#include "panels/selectfriend.hpp"

namespace lumora::selectfriend {

SelectFriend::SelectFriend(Game& game)
    : Panel(game, {"popupSelectfriend", "assets/selectfriend-bg.png", "backButton",
                   "assets/back-button.png"}) {
  // It opens over the missions panel, which stays open: closing it releases nothing of the
  // run screen.
  onClose = {};
}

SelectFriend& create(Game& game, engine::Group& parent) {
  SelectFriend& built = parent.add<SelectFriend>(game);
  panel::expose(built, game.popupSelectfriend, game.selectfriend);
  return built;
}

}  // namespace lumora::selectfriend
