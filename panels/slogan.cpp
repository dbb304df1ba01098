#include "panels/slogan.hpp"

namespace lumora::slogan {

Slogan::Slogan(Game& game)
    : QuizPanel(game, {"popupSlogan", "assets/game-province-bg.png", "backButton",
                       "assets/back-button.png"}) {}

Slogan& create(Game& game, engine::Group& parent) {
  Slogan& built = parent.add<Slogan>(game);
  panel::expose(built, game.popupSlogan, game.slogan);
  return built;
}

}  // namespace lumora::slogan
