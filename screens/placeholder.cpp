#include "screens/placeholder.hpp"

namespace lumora {

void Placeholder::create(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Rectangle& bg = game_.display.rect(view, a.sWidth, a.sHeight, {40, 60, 90, 255});
  bg.setPosition(a.xCo, a.yCo);
  engine::Text& label = game_.display.text(
      view, name(), {game_.font(24), {255, 255, 255, 255}, engine::TextAlign::Center});
  label.setPosition(a.xCo, a.yCo);
}

}  // namespace lumora
