/*
 * Adds to the panel's picture a black rectangle of sWidth by sHeight at a tenth of full opacity,
 * which is what blocks the touches.
 */
#include "app/loading_overlay.hpp"

#include "app/game.hpp"

namespace lumora {

LoadingOverlay::LoadingOverlay(Game& game) : Panel(game, "popupLoad", kPicture) {
  const AppData& a = game.appData;
  engine::Rectangle& shield = game.display.rect(*this, a.sWidth, a.sHeight, {0, 0, 0, 255});
  shield.alpha = 0.1f;
  shield.setPosition(a.xCo, a.yCo);
  shield.blocksTouches = true;
  // The shield lies under the picture.
  shield.toBack();
}

}  // namespace lumora
