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
  // A screen shorter than the card (a 4:3 tablet shows 480 of its 570 units) would cut the
  // run screen's header in half at the card's top edge: the panel shrinks about the centre
  // until its card fits, leaving the header whole above it.
  if (a.sHeight < kHeight) {
    const float s = a.sHeight / kHeight;
    setScale(s);
    setPosition(a.xCo * (1 - s), a.yCo * (1 - s));
  }
}

}  // namespace lumora::panel
