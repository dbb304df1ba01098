/*
 * Builds the shell of a run screen popup and freezes or releases the screen beneath it. The opener
 * calls disableBeneath; close hides the panel and then runs onClose, which by default calls
 * enableBeneath.
 */
#include "panels/panel.hpp"

namespace lumora::panel {

namespace {

constexpr float kWidth = 360;
constexpr float kHeight = 570;
// The close button's centre, inside the lower edge of the panels' card.
constexpr float kCloseAboveBottom = 72;

}  // namespace

void disableBeneath(Game& game) {
  // Each part is reached through a weak reference and skipped when it is gone.
  if (auto* m = game.menu_game.get()) m->disableButton();
  if (auto* p = game.playGame.get()) p->disableButton();
  if (auto* s = game.status_bar.get()) s->disableButton();
}

void enableBeneath(Game& game) {
  if (auto* m = game.menu_game.get()) m->enableButton();
  if (auto* p = game.playGame.get()) p->enableButton();
  if (auto* s = game.status_bar.get()) s->enableButton();
}

Panel::Panel(Game& game, const Look& look) : game_(game) {
  const AppData& a = game.appData;
  id = look.name;
  visible = false;

  engine::Image& background = game.display.imageRect(*this, look.background, kWidth, kHeight);
  background.setPosition(a.xCo, a.yCo);

  close_ = &game.display.button(*this, look.closeId, {look.closePicture, {}});
  close_->setScale(AppData::resolutionScale);
  // 570 / 2 - 72 puts the button 213 below the centre.
  close_->setPosition(a.xCo, a.yCo + kHeight / 2 - kCloseAboveBottom);
  close_->onRelease = [this] { close(); };

  onClose = [&game] { enableBeneath(game); };
}

void Panel::close() {
  visible = false;
  // Called through a copy, so a handler may replace onClose while it runs.
  if (const auto handler = onClose) handler();
}

void expose(Panel& panel, engine::WeakRef<engine::Group>& popup, engine::WeakRef<PanelOps>& ops) {
  popup = engine::WeakRef<engine::Group>(&panel);
  ops = engine::WeakRef<PanelOps>(panel.lifetime(), &panel);
}

}  // namespace lumora::panel
