#pragma once

#include <algorithm>

#include "colour.hpp"
#include "geometry.hpp"

namespace lumora::assetgen {

// What a filled shape is painted with: one colour, or a linear blend between two points.
struct Paint {
  Rgba from;
  Rgba to;
  Point start;
  Point end;
  bool gradient = false;

  static Paint solid(Rgba c) { return Paint{c, c, {}, {}, false}; }
  static Paint linear(Point start, Rgba from, Point end, Rgba to) {
    return Paint{from, to, start, end, true};
  }
  static Paint vertical(double top, Rgba from, double bottom, Rgba to) {
    return linear({0, top}, from, {0, bottom}, to);
  }

  Rgba at(double x, double y) const {
    if (!gradient) return from;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0) return from;
    const double t = ((x - start.x) * dx + (y - start.y) * dy) / len2;
    return mix(from, to, std::clamp(t, 0.0, 1.0));
  }
};

}  // namespace lumora::assetgen
