/*
 * Sets up the shop panel with its picture and back button.
 */
#include "panels/shop.hpp"

namespace lumora::shop {

Shop::Shop(Game& game)
    : RunPanel(game,
               {"popupShop", "assets/shop-popup.png", "gobackButton", "assets/back-button.png"}) {}

}  // namespace lumora::shop
