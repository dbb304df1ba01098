#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/screen.hpp"

namespace lumora {

// Stands in for a screen that is not built yet: shows its name and a back button to the
// screen that leads to it, with that screen's music.
class Placeholder : public engine::Screen {
 public:
  explicit Placeholder(Game& game) : game_(game) {}
  void create(engine::Group& view) override;

 private:
  void goBack();

  Game& game_;
};

}  // namespace lumora
