#pragma once

#include "engine/group.hpp"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical };

// A window onto content that is larger than it, scrolled by dragging along one axis only.
// Children are placed in content coordinates from the window's top left corner.
class ScrollView : public Group {
 public:
  ScrollView(float w, float h, ScrollDirection direction)
      : Group(NodeKind::Scroll), window_{w, h}, direction_(direction) {}

  ScrollDirection direction() const { return direction_; }
  // The extent that can be scrolled through; 0 takes the children's extent.
  float contentWidth = 0;
  float contentHeight = 0;
  bool hideBackground = true;
  Color background{255, 255, 255, 255};

  Size contentSize() const;
  float scrollX() const { return scrollX_; }
  float scrollY() const { return scrollY_; }
  void scrollTo(float sx, float sy);

  Size size() const override { return window_; }
  // A window of another height (a card trims its window to whole lines of its text).
  void setWindowHeight(float h);
  Rect localBounds() const override { return Node::localBounds(); }
  Transform childTransform() const override;
  bool acceptsTouch() const override { return true; }
  bool handleTouch(const TouchEvent& event) override;

 private:
  Size window_;
  ScrollDirection direction_;
  float scrollX_ = 0, scrollY_ = 0;
  float grabX_ = 0, grabY_ = 0;
};

}  // namespace engine
