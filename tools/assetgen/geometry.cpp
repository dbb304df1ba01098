/*
 * Builds shapes as closed contours of straight segments, which a fill then turns into pixels.
 * Curves are sampled through segmentsFor, and rounded shapes are chains of arcs whose ends are
 * joined by straight edges. A contour's last point connects back to its first, so the closing
 * point is not repeated.
 */
#include "geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::assetgen {

namespace {

// Enough segments that a curve looks smooth at its drawn size.
int segmentsFor(double radius) {
  // A radius of 50 gives 40 segments for a full turn; tiny curves still get 12 and huge ones stop
  // at 160.
  return std::clamp(static_cast<int>(radius * 0.8), 12, 160);
}

// Both end points are included, so the next arc or edge starts exactly where this one stops. A
// quarter turn at radius 50 takes 12 segments and so 13 points.
void appendArc(Contour& c, double cx, double cy, double r, double a0, double a1) {
  const int n = std::max(
      2, static_cast<int>(segmentsFor(r) * std::fabs(a1 - a0) / (2 * std::numbers::pi)) + 2);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

}  // namespace

Path transformed(const Path& path, const Transform& t) {
  Path out;
  for (const Contour& c : path.contours) {
    Contour moved;
    moved.reserve(c.size());
    for (Point p : c)
      moved.push_back(t.apply(p));
    out.add(std::move(moved));
  }
  return out;
}

Path rectPath(double x, double y, double w, double h) {
  return Path{}.add(Contour{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path roundRectPath(double x, double y, double w, double h, double radius) {
  // Limiting the radius to half the shorter side stops the corners from overlapping; at that limit
  // the short ends become half circles.
  const double r = std::min({radius, w / 2, h / 2});
  if (r <= 0) return rectPath(x, y, w, h);
  constexpr double pi = std::numbers::pi;
  Contour c;
  // The corners must follow one another around the outline, here top right, bottom right, bottom
  // left, top left, because the straight sides are just the joins between them.
  appendArc(c, x + w - r, y + r, r, -pi / 2, 0);
  appendArc(c, x + w - r, y + h - r, r, 0, pi / 2);
  appendArc(c, x + r, y + h - r, r, pi / 2, pi);
  appendArc(c, x + r, y + r, r, pi, 1.5 * pi);
  return Path{}.add(std::move(c));
}

Path ellipsePath(double cx, double cy, double rx, double ry) {
  const int n = segmentsFor(std::max(rx, ry));
  Contour c;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return Path{}.add(std::move(c));
}

Path circlePath(double cx, double cy, double r) {
  return ellipsePath(cx, cy, r, r);
}

Path ringPath(double cx, double cy, double outer, double inner) {
  // Works as a ring only because filling is even-odd: the inner circle cuts the hole.
  return circlePath(cx, cy, outer).add(circlePath(cx, cy, inner));
}

Path polygonPath(Contour points) {
  return Path{}.add(std::move(points));
}

Path capsulePath(Point a, Point b, double halfWidth) {
  // The half circles face away from each other along the stroke, and the joins between them form
  // its sides. If a and b coincide, atan2 yields 0 and the result is a circle.
  const double angle = std::atan2(b.y - a.y, b.x - a.x);
  constexpr double pi = std::numbers::pi;
  Contour c;
  appendArc(c, b.x, b.y, halfWidth, angle - pi / 2, angle + pi / 2);
  appendArc(c, a.x, a.y, halfWidth, angle + pi / 2, angle + 1.5 * pi);
  return Path{}.add(std::move(c));
}

Path starPath(double cx, double cy, double outer, double inner, int points) {
  Contour c;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner radius, so 5 points give 10 corners 36
    // degrees apart.
    const double a = -std::numbers::pi / 2 + std::numbers::pi * i / points;
    const double r = i % 2 == 0 ? outer : inner;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Path{}.add(std::move(c));
}

Path arcBandPath(double cx, double cy, double outer, double inner, double a0, double a1) {
  Contour c;
  appendArc(c, cx, cy, outer, a0, a1);
  Contour back;
  appendArc(back, cx, cy, inner, a0, a1);
  // The inner arc is appended backwards so the outline goes out along one edge and returns along
  // the other; in the same direction the joining edges would cross the band.
  c.insert(c.end(), back.rbegin(), back.rend());
  return Path{}.add(std::move(c));
}

}  // namespace lumora::assetgen
