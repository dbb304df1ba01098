#pragma once

#include "engine/engine.hpp"

namespace engine_demo {

// The engine's test screen, built from the game's own pictures.
class DemoScreen : public engine::Screen {
 public:
  explicit DemoScreen(engine::Engine& engine) : engine_(engine) {}
  void create(engine::Group& view) override;

 private:
  engine::Engine& engine_;
};

}  // namespace engine_demo
