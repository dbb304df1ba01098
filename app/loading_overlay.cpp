#include "app/loading_overlay.hpp"

namespace lumora::load {

engine::Group& create(Game& game, engine::Group& parent) {
  const AppData& a = game.appData;
  engine::Group& overlay = game.display.group(parent);
  overlay.id = "popupLoad";
  overlay.visible = false;

  engine::Rectangle& shield = game.display.rect(overlay, a.sWidth, a.sHeight, {0, 0, 0, 255});
  shield.alpha = 0.1f;
  shield.setPosition(a.xCo, a.yCo);
  shield.blocksTouches = true;

  engine::Image& picture = game.display.imageRect(overlay, "assets/load-bg.png", 360, 570);
  picture.setPosition(a.xCo, a.yCo);

  game.popupLoad = engine::WeakRef<engine::Group>(&overlay);
  return overlay;
}

}  // namespace lumora::load
