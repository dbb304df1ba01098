#pragma once

#include <optional>

#include "engine/content_area.hpp"
#include "engine/stage.hpp"

namespace engine::sdl {

// Turns one pointer, the mouse or the first finger down, into the stage's touch phases in
// content units. Other fingers are ignored while it is down. Lifting it anywhere ends the
// touch there, so a finger that slid off a button releases nothing; only the system (the
// window losing focus, the app going to the background) cancels a touch.
class TouchRouter {
 public:
  TouchRouter(Stage& stage, const ContentArea& area) : stage_(stage), area_(area) {}

  // Positions in device pixels; pointer tells fingers and the mouse apart.
  void press(long long pointer, float px, float py);
  void move(long long pointer, float px, float py);
  void lift(long long pointer, float px, float py);
  void cancel();
  bool active() const { return pointer_.has_value(); }

 private:
  Stage& stage_;
  ContentArea area_;
  std::optional<long long> pointer_;
  Point last_;
};

}  // namespace engine::sdl
