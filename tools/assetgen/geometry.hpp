#pragma once

#include <vector>

namespace lumora::assetgen {

struct Point {
  double x = 0;
  double y = 0;
};

using Contour = std::vector<Point>;

// A shape of one or more closed contours, filled with the even-odd rule so that an inner
// contour cuts a hole (rings, frames).
struct Path {
  std::vector<Contour> contours;

  Path& add(Contour c) {
    contours.push_back(std::move(c));
    return *this;
  }
  Path& add(const Path& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
  }
};

// Scale then move, for drawing one design at several sizes.
struct Transform {
  double scale = 1;
  double dx = 0;
  double dy = 0;
  bool mirror = false;  // flips x around 0 before scaling

  Point apply(Point p) const { return {(mirror ? -p.x : p.x) * scale + dx, p.y * scale + dy}; }
};

Path transformed(const Path& path, const Transform& t);

Path rectPath(double x, double y, double w, double h);
Path roundRectPath(double x, double y, double w, double h, double radius);
Path ellipsePath(double cx, double cy, double rx, double ry);
Path circlePath(double cx, double cy, double r);
Path ringPath(double cx, double cy, double outer, double inner);
Path polygonPath(Contour points);
// A straight stroke with round ends, the building block of limbs and poles.
Path capsulePath(Point a, Point b, double halfWidth);
Path starPath(double cx, double cy, double outer, double inner, int points);
// A pie slice from angle a0 to a1 (radians, clockwise from the x axis since y points down).
Path arcBandPath(double cx, double cy, double outer, double inner, double a0, double a1);

}  // namespace lumora::assetgen
