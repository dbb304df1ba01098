#include "app/game_screen.hpp"

#include "app/loading_overlay.hpp"

namespace lumora {

// The overlay is current before the screen's own steps, which may start requests behind it, and
// lies above what they built once they are done.
void GameScreen::create(engine::Group& view) {
  coverWithOverlay();
  build(view);
  if (Panel* load = load_.get()) view.raise(*load);
}

void GameScreen::enter() {
  coverWithOverlay();
  show();
  if (Panel* load = load_.get()) view().raise(*load);
}

void GameScreen::coverWithOverlay() {
  if (Panel* load = load_.get()) {
    view().raise(*load);
  } else {
    createPanel<LoadingOverlay>(game_, view(), load_);
  }
  game_.popupLoad = load_;
}

}  // namespace lumora
