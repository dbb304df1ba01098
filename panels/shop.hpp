#pragma once

#include "panels/panel.hpp"

namespace lumora::shop {

// The shop: tools for gold coins, by kind and page. Built hidden by the run screen.
class Shop : public panel::Panel {
 public:
  explicit Shop(Game& game);
};

// Builds the hidden panel and registers it as game.popupShop and game.shop.
Shop& create(Game& game, engine::Group& parent);

}  // namespace lumora::shop
