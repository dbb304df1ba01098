/*
 * Follows one pointer from press to lift or cancel, converts its positions to content units and
 * passes them to the stage, ignoring other pointers meanwhile.
 */
#include "engine/sdl/touch_router.hpp"

namespace engine::sdl {

void TouchRouter::press(long long pointer, float px, float py) {
  if (pointer_) return;
  pointer_ = pointer;
  last_ = area_.toContent(px, py);
  stage_.touch(TouchPhase::Began, last_);
}

void TouchRouter::move(long long pointer, float px, float py) {
  if (pointer_ != pointer) return;
  last_ = area_.toContent(px, py);
  stage_.touch(TouchPhase::Moved, last_);
}

void TouchRouter::lift(long long pointer, float px, float py) {
  if (pointer_ != pointer) return;
  pointer_.reset();
  last_ = area_.toContent(px, py);
  stage_.touch(TouchPhase::Ended, last_);
}

void TouchRouter::cancel() {
  if (!pointer_) return;
  pointer_.reset();
  // Cancelling comes without a position, so the stage gets the last one seen.
  stage_.touch(TouchPhase::Cancelled, last_);
}

}  // namespace engine::sdl
