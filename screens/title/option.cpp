#include "screens/title/option.hpp"

#include "app/game.hpp"

namespace lumora::option {

namespace {
// The back button sits apart from the menu column, near the bottom of the panel's card.
constexpr float kBackBelowCentre = 200;
}  // namespace

Option::Option(Game& game) : Panel(game, "popupOption", "assets/option-popup.png") {
  const AppData& a = game.appData;
  addButton("backButton", {"assets/back-button.png", ""}, a.xCo, a.yCo + kBackBelowCentre,
            [this] { onBack(); });
}

void Option::onBack() {
  if (HomeOps* home = game_.title.home.get()) home->enableButton();
  visible = false;
}

}  // namespace lumora::option
