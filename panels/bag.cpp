#include "panels/bag.hpp"

namespace lumora::bag {

Bag::Bag(Game& game)
    : Panel(game, {"popupBag", "assets/bag-bg.png", "gobackButton", "assets/ok-button.png"}) {}

Bag& create(Game& game, engine::Group& parent) {
  Bag& built = parent.add<Bag>(game);
  panel::expose(built, game.popupBag, game.bag);
  return built;
}

}  // namespace lumora::bag
