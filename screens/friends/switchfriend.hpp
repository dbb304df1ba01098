#pragma once

#include "app/game.hpp"
#include "engine/screen.hpp"

namespace lumora {

// The relay between a thumbnail tap and the friend's run: entering it goes straight on to
// viewFriend, so the friend view is always left and entered anew, even from itself.
class Switchfriend : public engine::Screen {
 public:
  explicit Switchfriend(Game& game) : game_(game) {}
  void enter() override;

 private:
  Game& game_;
};

}  // namespace lumora
