/*
 * Builds the daily prize panel; create() adds it to the parent, then registers it under its two
 * names in Game.
 */
#include "panels/daily.hpp"

namespace lumora::daily {

Daily::Daily(Game& game)
    : Panel(game, {"popupDaily", "assets/daily-bg.png", "backButton", "assets/ok-button.png"}) {}

Daily& create(Game& game, engine::Group& parent) {
  Daily& built = parent.add<Daily>(game);
  panel::expose(built, game.popupDaily, game.daily);
  return built;
}

}  // namespace lumora::daily
