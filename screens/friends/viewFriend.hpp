#pragma once

#include "app/game.hpp"
#include "engine/screen.hpp"
#include "engine/text.hpp"

namespace lumora {

// Stands in for the friend's run until it is built: shows which friend was picked and leads
// back to the run screen.
class ViewFriend : public engine::Screen {
 public:
  explicit ViewFriend(Game& game) : game_(game) {}
  void create(engine::Group& view) override;
  void enter() override;

 private:
  Game& game_;
  engine::WeakRef<engine::Text> friendId_;
};

}  // namespace lumora
