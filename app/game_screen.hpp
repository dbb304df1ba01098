#pragma once

#include "app/game.hpp"
#include "app/panel.hpp"
#include "engine/screen.hpp"

namespace lumora {

// A screen of the game. It owns the screen's loading overlay: made game.popupLoad before each of
// the screen's own steps (which may start requests behind it) and raised above whatever the step
// built. A screen whose view is cleared on leaving gets a new one on its next showing.
class GameScreen : public engine::Screen {
 public:
  explicit GameScreen(Game& game) : game_(game) {}

  void create(engine::Group& view) final;
  void enter() final;

 protected:
  // The screen's own first showing and every showing, as create and enter would be.
  virtual void build(engine::Group& /*view*/) {}
  virtual void show() {}

  Game& game_;

 private:
  void coverWithOverlay();

  engine::WeakRef<Panel> load_;
};

}  // namespace lumora
