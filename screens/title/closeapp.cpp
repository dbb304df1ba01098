/*
 * Builds a hidden group with one picture centred on the screen and keeps a weak reference to it in
 * game.popupCloseapp.
 */
#include "screens/title/closeapp.hpp"

namespace lumora::closeapp {

engine::Group& create(Game& game, engine::Group& parent) {
  const AppData& a = game.appData;
  engine::Group& panel = game.display.group(parent);
  panel.id = "popupCloseapp";
  panel.visible = false;
  game.display.imageRect(panel, "assets/bg-close.png", 360, 570).setPosition(a.xCo, a.yCo);
  game.popupCloseapp = engine::WeakRef<engine::Group>(&panel);
  return panel;
}

}  // namespace lumora::closeapp
