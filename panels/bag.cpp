/*
 * Gives the shared run panel its name, pictures and close button id.
 */
#include "panels/bag.hpp"

namespace lumora::bag {

Bag::Bag(Game& game)
    : RunPanel(game, {"popupBag", "assets/bag-bg.png", "gobackButton", "assets/ok-button.png"}) {}

}  // namespace lumora::bag
