/*
 * Switches a toggle when a touch ends inside its bounds, and clears the other radios under the
 * same parent when a radio is checked.
 */
#include "engine/toggle.hpp"

#include "engine/group.hpp"

namespace engine {

void Toggle::setChecked(bool on) {
  checked_ = on;
  if (!on || !isRadio() || !parent()) return;
  for (const auto& sibling : parent()->children()) {
    if (sibling.get() != this && sibling->kind() == NodeKind::Radio) {
      static_cast<Toggle&>(*sibling).checked_ = false;
    }
  }
}

bool Toggle::handleTouch(const TouchEvent& event) {
  if (!enabled_) return false;
  if (event.phase == TouchPhase::Ended && worldBounds().contains({event.x, event.y})) {
    // Touching a checked radio leaves it checked.
    setChecked(isRadio() ? true : !checked_);
    // Calls a copy, so the handler may replace onPress while it runs.
    if (const auto handler = onPress) handler();
  }
  return true;
}

}  // namespace engine
