/*
 * A display node with a settable size and a fill, white by default; its stroke starts transparent
 * and zero wide.
 */
#pragma once

#include "engine/node.hpp"

namespace engine {

class Rectangle : public Node {
 public:
  Rectangle(float w, float h, Color fill = {255, 255, 255, 255})
      : Node(NodeKind::Rect), fill(fill), size_{w, h} {}

  Color fill;
  Color stroke{0, 0, 0, 0};
  float strokeWidth = 0;

  Size size() const override { return size_; }
  void setSize(float w, float h) { size_ = {w, h}; }

 private:
  Size size_;
};

}  // namespace engine
