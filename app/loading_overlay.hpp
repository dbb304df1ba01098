#pragma once

#include "app/panel.hpp"

namespace lumora {

// popupLoad: a hidden full-screen panel that swallows every touch while a request runs, also
// where it is transparent. Each screen that waits for requests creates its own into
// game.popupLoad, above all its other content.
class LoadingOverlay : public Panel {
 public:
  explicit LoadingOverlay(Game& game);
  static constexpr const char* kPicture = "assets/load-bg.png";
};

}  // namespace lumora
