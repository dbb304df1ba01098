/*
 * Turns the phases of a touch into the pressed state and the press and release handlers; an end
 * inside and an accepted cancel both finish in release().
 */
#include "engine/button.hpp"

namespace engine {

void Button::setEnabled(bool on) {
  enabled_ = on;
  // Once disabled, handleTouch refuses the later phases, so none of them could clear this press.
  if (!on) pressed_ = false;
}

void Button::release() {
  pressed_ = false;
  // The handler may remove this button: hold the callable, touch nothing of ours afterwards.
  if (const auto handler = onRelease) handler();
}

bool Button::handleTouch(const TouchEvent& event) {
  if (!enabled_) return false;
  const bool inside = touchBounds().contains({event.x, event.y});
  switch (event.phase) {
    case TouchPhase::Began:
      pressed_ = true;
      if (const auto handler = onPress) handler();
      break;
    case TouchPhase::Moved:
      // Sliding off lifts the button and sliding back presses it again, without another onPress.
      pressed_ = inside;
      break;
    case TouchPhase::Ended:
      if (inside) {
        release();
      } else {
        pressed_ = false;
      }
      break;
    case TouchPhase::Cancelled:
      // After the finger has slid off, pressed_ is false and a cancel releases nothing.
      if (cancelAction == CancelAction::Release && pressed_) {
        release();
      } else {
        pressed_ = false;
      }
      break;
  }
  return true;
}

}  // namespace engine
