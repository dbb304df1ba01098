#include "screens/title/option.hpp"

namespace lumora::option {

namespace {
// The back button sits apart from the menu column, near the bottom of the panel's card.
constexpr float kBackBelowCentre = 200;
}  // namespace

Option& create(Game& game, engine::Group& parent) {
  Option& panel = parent.add<Option>(game);
  panel.build();
  game.option = engine::WeakRef<OptionOps>(panel.lifetime(), &panel);
  game.popupOption = engine::WeakRef<engine::Group>(&panel);
  return panel;
}

void Option::build() {
  const AppData& a = game_.appData;
  id = "popupOption";
  visible = false;
  game_.display.imageRect(*this, "assets/option-popup.png", 360, 570).setPosition(a.xCo, a.yCo);

  engine::Button& back = game_.display.button(*this, "backButton", {"assets/back-button.png", ""});
  back.setScale(AppData::resolutionScale);
  back.setPosition(a.xCo, a.yCo + kBackBelowCentre);
  back.onRelease = [this] { onBack(); };
  buttons_.emplace_back(&back);
}

void Option::disableButton() {
  for (const auto& b : buttons_) {
    if (engine::Button* button = b.get()) button->setEnabled(false);
  }
}

void Option::enableButton() {
  for (const auto& b : buttons_) {
    if (engine::Button* button = b.get()) button->setEnabled(true);
  }
}

void Option::onBack() {
  if (HomeOps* home = game_.home.get()) home->enableButton();
  visible = false;
}

}  // namespace lumora::option
