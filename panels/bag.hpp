#pragma once

#include "panels/panel.hpp"

namespace lumora::bag {

// The bag: the tools the player holds, by kind and page; items can be used from it. Built hidden by
// the run screen.
class Bag : public panel::Panel {
 public:
  explicit Bag(Game& game);
};

// Builds the hidden panel and registers it as game.popupBag and game.bag.
Bag& create(Game& game, engine::Group& parent);

}  // namespace lumora::bag
