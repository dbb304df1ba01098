#pragma once

#include "panels/panel.hpp"

namespace lumora::selectfriend {

// The friend selection panel: friends to ask for a mission's tool. Built hidden by the run screen.
class SelectFriend : public panel::Panel {
 public:
  explicit SelectFriend(Game& game);
};

// Builds the hidden panel and registers it as game.popupSelectfriend and game.selectfriend.
SelectFriend& create(Game& game, engine::Group& parent);

}  // namespace lumora::selectfriend
