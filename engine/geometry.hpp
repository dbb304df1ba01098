#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
  float x = 0;
  float y = 0;
};

struct Size {
  float width = 0;
  float height = 0;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  // At least `least` wide and high, grown evenly about the same centre.
  Rect grownTo(float least) const {
    const float w = std::max(width, least), h = std::max(height, least);
    return {x - (w - width) / 2, y - (h - height) / 2, w, h};
  }

  Rect united(const Rect& o) const {
    // An empty side is ignored, position and all, so a union started from Rect{} is not pulled
    // towards 0, 0.
    if (empty()) return o;
    if (o.empty()) return *this;
    const float l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Scale then translate; the display tree has no rotation, so this is all a transform needs.
struct Transform {
  float scaleX = 1, scaleY = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {p.x * scaleX + tx, p.y * scaleY + ty}; }
  Rect apply(const Rect& r) const {
    // A negative scale swaps the corners: with scaleX -1 and tx 100, x 10 to 30 becomes 90 to 70,
    // returned as x 70, width 20.
    const Point a = apply(Point{r.x, r.y});
    const Point b = apply(Point{r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  Transform then(const Transform& local) const {
    // Applies local first, then this: scale 2, tx 10 with local scale 3, tx 5 gives scale 6, tx
    // 20, so x 1 maps to 26.
    return {scaleX * local.scaleX, scaleY * local.scaleY, tx + local.tx * scaleX,
            ty + local.ty * scaleY};
  }
};

}  // namespace engine
