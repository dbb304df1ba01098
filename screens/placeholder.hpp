#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/screen.hpp"

namespace lumora {

// Stands in for a screen that is not built yet: shows its name and a way back to the title.
class Placeholder : public engine::Screen {
 public:
  explicit Placeholder(Game& game) : game_(game) {}
  void create(engine::Group& view) override;

 private:
  Game& game_;
};

}  // namespace lumora
