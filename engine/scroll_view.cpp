/*
 * Holds an offset into the content and shifts the children by it. Drags and window resizing both
 * go through scrollTo, which clamps the offset. childTransform then applies it as a negative
 * translation.
 */
#include "engine/scroll_view.hpp"

#include <algorithm>

namespace engine {

void ScrollView::setWindowHeight(float h) {
  const float was = window_.height;
  window_.height = h;
  if (mask && was > 0) mask->scaleY *= h / was;
  // A taller window leaves less to scroll: with content 500 high, offset 300 drops to 200 when the
  // height goes from 200 to 300.
  scrollTo(scrollX_, scrollY_);
}

Size ScrollView::contentSize() const {
  Rect r;
  for (const auto& c : children()) {
    if (c->visible) r = r.united(c->boundsInParent());
  }
  return {contentWidth > 0 ? contentWidth : std::max(0.0f, r.right()),
          contentHeight > 0 ? contentHeight : std::max(0.0f, r.bottom())};
}

void ScrollView::scrollTo(float sx, float sy) {
  const Size content = contentSize();
  const float maxX = std::max(0.0f, content.width - window_.width);
  const float maxY = std::max(0.0f, content.height - window_.height);
  scrollX_ = direction_ == ScrollDirection::Horizontal ? std::clamp(sx, 0.0f, maxX) : 0;
  scrollY_ = direction_ == ScrollDirection::Vertical ? std::clamp(sy, 0.0f, maxY) : 0;
}

Transform ScrollView::childTransform() const {
  const Rect window = Node::localBounds();
  return {1, 1, window.x - scrollX_, window.y - scrollY_};
}

bool ScrollView::handleTouch(const TouchEvent& event) {
  // Drags arrive in stage units; the scroll area may be scaled, so convert them.
  const Transform t = worldTransform();
  const float sx = t.scaleX != 0 ? t.scaleX : 1, sy = t.scaleY != 0 ? t.scaleY : 1;
  switch (event.phase) {
    case TouchPhase::Began:
      // Stores the content point under the finger: at offset 50 and scale 2, a touch at 200 gives
      // 150, and moving to 180 scrolls to 150 - 90 = 60.
      grabX_ = scrollX_ + event.x / sx;
      grabY_ = scrollY_ + event.y / sy;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Ended:
      scrollTo(grabX_ - event.x / sx, grabY_ - event.y / sy);
      break;
    case TouchPhase::Cancelled:
      break;
  }
  return true;
}

}  // namespace engine
