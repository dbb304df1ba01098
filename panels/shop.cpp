#include "panels/shop.hpp"

namespace lumora::shop {

Shop::Shop(Game& game)
    : Panel(game,
            {"popupShop", "assets/shop-popup.png", "gobackButton", "assets/back-button.png"}) {}

Shop& create(Game& game, engine::Group& parent) {
  Shop& built = parent.add<Shop>(game);
  panel::expose(built, game.popupShop, game.shop);
  return built;
}

}  // namespace lumora::shop
