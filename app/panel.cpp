/*
 * Builds popup panels that start hidden and switches the buttons made through addButton as one
 * set. The constructor with a background runs the plain one first and then adds the card, so
 * buttons added later come after it.
 */
#include "app/panel.hpp"

#include "app/game.hpp"

namespace lumora {

namespace {
constexpr float kWidth = 360;
constexpr float kHeight = 570;
}  // namespace

Panel::Panel(Game& game, std::string name) : game_(game) {
  id = std::move(name);
  visible = false;
}

Panel::Panel(Game& game, std::string name, const std::string& background)
    : Panel(game, std::move(name)) {
  const AppData& a = game.appData;
  engine::Image& card = game.display.imageRect(*this, background, kWidth, kHeight);
  card.setPosition(a.xCo, a.yCo);
  // A touch on the card stops there, so that what lies beneath never takes it.
  card.blocksTouches = true;
}

engine::Button& Panel::addButton(const std::string& buttonId, engine::Button::Pictures pictures,
                                 float x, float y, std::function<void()> onRelease) {
  engine::Button& b = game_.display.button(*this, buttonId, std::move(pictures));
  b.setScale(AppData::resolutionScale);
  b.setPosition(x, y);
  b.onRelease = std::move(onRelease);
  buttons_.emplace_back(b);
  return b;
}

void Panel::disableButton() {
  for (const auto& b : buttons_) {
    // A button that no longer exists gives null here and is skipped; its entry stays in the list.
    if (engine::Button* button = b.get()) button->setEnabled(false);
  }
}

void Panel::enableButton() {
  for (const auto& b : buttons_) {
    if (engine::Button* button = b.get()) button->setEnabled(true);
  }
}

void Panel::close() {
  visible = false;
  // Runs a copy, so a handler that replaces or clears onClose does not destroy the function it is
  // running in.
  if (const auto handler = onClose) handler();
}

}  // namespace lumora
