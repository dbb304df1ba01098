#pragma once

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora {

// The relay between a thumbnail tap and the friend's run: entering it goes straight on to
// viewFriend, so the friend view is always left and entered anew, even from itself.
class FriendRelayScreen : public GameScreen {
 public:
  explicit FriendRelayScreen(Game& game) : GameScreen(game) {}
  void show() override;

 private:
};

}  // namespace lumora
