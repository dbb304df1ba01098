/*
 * Builds a row of buttons over a footer picture and lets the rest of the game switch them on and
 * off together. The constructor turns each entry of a span into one button and keeps a pointer to
 * it, which disableButton and enableButton later walk. The run screen goes through create, which
 * passes its own five entries and registers the bar; a bar constructed directly is not registered.
 */
#include "screens/run/menu_bar.hpp"

#include <array>

namespace lumora::menu_bar {

namespace {

constexpr std::array<MenuButton, 5> kButtons{{
    {0.1f, "btn_home", "assets/home-button"},
    {0.3f, "btn_map", "assets/map-button"},
    {0.5f, "btn_mission", "assets/mission-button"},
    {0.7f, "btn_bag", "assets/bag-button"},
    {0.9f, "btn_shop", "assets/shop-button"},
}};

constexpr float kButtonBottom = -20;
// A button wider than its fifth of the bar is drawn smaller.
constexpr float kNarrowScale = 0.55f;

}  // namespace

std::span<const MenuButton> runButtons() {
  return kButtons;
}

MenuBar::MenuBar(Game& game, std::span<const MenuButton> entries,
                 std::function<void(const std::string& id)> onButton) {
  engine::Display& d = game.display;
  const float width = game.appData.sWidth;

  d.image(*this, "assets/footer-playgame.jpg").setScale(AppData::resolutionScale);

  for (const MenuButton& entry : entries) {
    const std::string base = entry.picture;
    engine::Button& b = d.button(*this, entry.id, {base + ".png", base + "2.png"});
    // With a width of 640 each button has 128 units: one 150 wide is drawn at 0.55, one 128 wide
    // stays at 1.
    b.setScale(width / 5 < b.width() ? kNarrowScale : 1);
    b.setAnchor(0.5f, 1);
    // Shares count from the left edge but the group's origin is its centre, hence the 0.5 taken
    // off: at a width of 640, share 0.1 lands at -256 and 0.9 at 256.
    b.setPosition((entry.share - 0.5f) * width, kButtonBottom);
    b.cancelAction = engine::CancelAction::Release;
    // The handler holds its own copies of the callback and the id, as it runs long after this
    // constructor has returned. An empty callback is skipped.
    b.onRelease = [onButton, id = b.id] {
      if (onButton) onButton(id);
    };
    buttons_.push_back(&b);
  }
}

void MenuBar::disableButton() {
  for (engine::Button* b : buttons_)
    b->setEnabled(false);
}

void MenuBar::enableButton() {
  for (engine::Button* b : buttons_)
    b->setEnabled(true);
}

void MenuBar::remove() {
  removeSelf();
}

MenuBar& create(Game& game, engine::Group& parent,
                std::function<void(const std::string& id)> onButton) {
  MenuBar& menu = parent.add<MenuBar>(game, runButtons(), std::move(onButton));
  game.run.menu_game = engine::WeakRef<MenuGameOps>(menu.lifetime(), &menu);
  return menu;
}

}  // namespace lumora::menu_bar
