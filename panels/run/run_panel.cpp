#include "panels/run/run_panel.hpp"

#include "app/game.hpp"

namespace lumora::panel {

namespace {

constexpr float kHeight = 570;
// The close button's centre, inside the lower edge of the panels' card.
constexpr float kCloseAboveBottom = 72;

}  // namespace

void disableBeneath(Game& game) {
  if (auto* m = game.run.menu_game.get()) m->disableButton();
  if (auto* p = game.run.playGame.get()) p->disableButton();
  if (auto* s = game.run.status_bar.get()) s->disableButton();
}

void enableBeneath(Game& game) {
  if (auto* m = game.run.menu_game.get()) m->enableButton();
  if (auto* p = game.run.playGame.get()) p->enableButton();
  if (auto* s = game.run.status_bar.get()) s->enableButton();
}

RunPanel::RunPanel(Game& game, const Look& look) : Panel(game, look.name, look.background) {
  const AppData& a = game.appData;
  close_ = &addButton(look.closeId, {look.closePicture, {}}, a.xCo,
                      a.yCo + kHeight / 2 - kCloseAboveBottom, [this] { close(); });
  onClose = [&game] { enableBeneath(game); };
}

}  // namespace lumora::panel
