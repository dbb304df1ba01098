#include "road_scene.hpp"

#include <cmath>

namespace lumora::assetgen {

namespace {

// The camera stands one unit above the ground looking at the horizon; a ground point at
// distance d and side offset X lands at (kMid + kFocal * X / d, kHorizon + kFocal / d).
constexpr double kHorizon = 64;
constexpr double kMid = kRoadFrameWidth / 2.0;
constexpr double kFocal = 125;
constexpr double kFar = 80;
// Roadside objects repeat every kRepeat units of road; the loop moves the scene by one repeat.
constexpr double kRepeat = 2.4;

double rowAt(double d) {
  return kHorizon + kFocal / d;
}
double colAt(double x, double d) {
  return kMid + kFocal * x / d;
}

struct Scene {
  Canvas& c;
  double travelled;  // how far the camera has moved along the road in this frame

  // A band of ground between two side offsets and two distances.
  void band(double x0, double x1, double d0, double d1, Rgba colour) const {
    d0 = std::max(d0, 0.3);
    if (d1 <= d0) return;
    c.fill(polygonPath({{colAt(x0, d1), rowAt(d1)},
                        {colAt(x1, d1), rowAt(d1)},
                        {colAt(x1, d0), rowAt(d0)},
                        {colAt(x0, d0), rowAt(d0)}}),
           colour);
  }
  // A strip of the ground from the horizon to below the frame, between two side offsets.
  void strip(double x0, double x1, const Paint& paint) const {
    c.fill(
        polygonPath({{kMid, kHorizon}, {colAt(x1, 0.3), rowAt(0.3)}, {colAt(x0, 0.3), rowAt(0.3)}}),
        paint);
  }
  // Repeating marks along the road: `on` units of mark every `period` units.
  template <typename Mark>
  void repeat(double period, double on, double phase, Mark mark) const {
    const double start = std::fmod(travelled + phase, period);
    for (double d = period - start; d < kFar; d += period)
      mark(d, d + on);
  }
  // Distances of the roadside objects in this frame, nearest first.
  template <typename Place>
  void objects(double nearest, Place place) const {
    for (double d = nearest - std::fmod(travelled, kRepeat); d < kFar; d += kRepeat)
      if (d > 0.3) place(d);
  }
  Paint groundShade(Rgba far, Rgba near) const {
    return Paint::vertical(kHorizon, far, kRoadFrameHeight, near);
  }
};

// Pixel row of the top of an object `height` units tall standing at distance d; whole so
// that the frame's first visible row is exactly where the object ends.
double topRow(double height, double d) {
  return std::round(rowAt(d) - kFocal * height / d);
}

void road(const Scene& s, double halfWidth, Rgba asphalt, Rgba edge, Rgba dash) {
  s.strip(-halfWidth, halfWidth, s.groundShade(mix(asphalt, kWhite, 0.35), asphalt));
  s.strip(-halfWidth, -halfWidth + 0.06, Paint::solid(edge));
  s.strip(halfWidth - 0.06, halfWidth, Paint::solid(edge));
  s.repeat(kRepeat / 2, kRepeat / 4, 0.2,
           [&](double d0, double d1) { s.band(-0.05, 0.05, d0, d1, dash); });
}

void lamp(const Scene& s, double side, double d) {
  constexpr double poleX = 1.7, armX = 1.45, height = 1.4968;
  const double top = topRow(height, d);
  const double poleW = std::max(1.0, kFocal * 0.05 / d);
  const double px = colAt(side * poleX, d);
  const Rgba metal = hex(0x4A5260);
  s.c.fill(rectPath(px - poleW / 2, top, poleW, rowAt(d) - top), metal);
  const double ax = colAt(side * armX, d);
  const double armH = std::max(1.0, kFocal * 0.035 / d);
  s.c.fill(rectPath(std::min(px, ax), top, std::fabs(px - ax), armH), metal);
  const double lampW = kFocal * 0.14 / d, lampH = kFocal * 0.05 / d;
  // The lamp hangs inside the arm's end, towards the road.
  const double lampX = side > 0 ? ax : ax - lampW;
  s.c.fill(roundRectPath(lampX, top + armH, lampW, lampH, lampH / 2), hex(0xFFE9A0));
}

void city(const Scene& s) {
  s.strip(-400, 400, s.groundShade(hex(0xC9CED6), hex(0xA9B0BA)));
  // Sidewalk tiles and a red and white kerb.
  s.repeat(kRepeat / 4, kRepeat / 8, 0.0, [&](double d0, double d1) {
    s.band(-400, -1.12, d0, d1, hex(0x9AA2AD));
    s.band(1.12, 400, d0, d1, hex(0x9AA2AD));
  });
  s.strip(-1.12, -1.0, Paint::solid(kWhite));
  s.strip(1.0, 1.12, Paint::solid(kWhite));
  s.repeat(kRepeat / 4, kRepeat / 8, 0.1, [&](double d0, double d1) {
    s.band(-1.12, -1.0, d0, d1, hex(0xE53935));
    s.band(1.0, 1.12, d0, d1, hex(0xE53935));
  });
  road(s, 1.0, hex(0x4A4F5A), hex(0xF2F2F2), hex(0xF2F2F2));
  s.objects(1.35, [&](double d) {
    lamp(s, -1, d);
    lamp(s, 1, d);
  });
}

void tree(const Scene& s, double side, double d, double x, double height, double radius) {
  const double top = topRow(height, d);
  const double r = kFocal * radius / d;
  const double cx = colAt(side * x, d);
  const double trunkW = std::max(1.0, kFocal * 0.08 / d);
  s.c.fill(rectPath(cx - trunkW / 2, top + r, trunkW, rowAt(d) - top - r), hex(0x6B4423));
  s.c.fill(circlePath(cx, top + r, r), hex(0x2E7D32));
  s.c.fill(circlePath(cx - r * 0.3, top + r * 0.8, r * 0.6), hex(0x3C9A3F));
  s.c.fill(circlePath(cx + r * 0.35, top + r * 0.7, r * 0.45), hex(0x57B45A));
}

void country(const Scene& s) {
  s.strip(-400, 400, s.groundShade(hex(0xA8D08D), hex(0x6DB04F)));
  // Rows of rice paddies rushing past.
  s.repeat(kRepeat / 3, kRepeat / 6, 0.0, [&](double d0, double d1) {
    s.band(-400, -1.25, d0, d1, hex(0x5E9E42));
    s.band(1.25, 400, d0, d1, hex(0x5E9E42));
  });
  s.strip(-1.25, -1.0, s.groundShade(hex(0xD8C9A0), hex(0xC2A878)));
  s.strip(1.0, 1.25, s.groundShade(hex(0xD8C9A0), hex(0xC2A878)));
  road(s, 1.0, hex(0x5A5E66), hex(0xF2F2F2), hex(0xFFC928));
  s.objects(1.35, [&](double d) {
    tree(s, -1, d, 1.45, 1.6, 0.3);
    tree(s, 1, d, 1.45, 1.6, 0.3);
  });
}

void palm(const Scene& s, double d) {
  constexpr double x = 1.6, height = 1.42;
  const double top = topRow(height, d);
  const double baseX = colAt(x, d), baseY = rowAt(d);
  const double lean = kFocal * 0.15 / d;
  const double crownX = baseX + lean, crownY = top + kFocal * 0.12 / d;
  const double trunk = std::max(1.0, kFocal * 0.035 / d);
  s.c.fill(capsulePath({baseX, baseY}, {crownX, crownY}, trunk), hex(0x8A5A2B));
  const double leaf = kFocal * 0.45 / d;
  for (int i = 0; i < 6; ++i) {
    const double a = 3.3 + i * 0.55;
    const double droop = i == 2 || i == 3 ? 0.0 : 0.45;
    s.c.fill(capsulePath({crownX, crownY},
                         {crownX + std::cos(a) * leaf,
                          std::max(top, crownY + (std::sin(a) + droop) * leaf * 0.6)},
                         std::max(0.8, kFocal * 0.03 / d)),
             hex(0x2F9E44));
  }
}

void sea(const Scene& s) {
  // Water on the left out to the horizon, beach on both sides of the road.
  s.strip(-400, -1.6, s.groundShade(hex(0x7FD3F0), hex(0x1F8FD0)));
  s.repeat(kRepeat / 2, kRepeat / 10, 0.3,
           [&](double d0, double d1) { s.band(-400, -2.2, d0, d1, hex(0xBDEBFA)); });
  s.strip(-1.6, -1.0, s.groundShade(hex(0xF7E6B5), hex(0xEBCF85)));
  s.strip(1.0, 400, s.groundShade(hex(0xF7E6B5), hex(0xEBCF85)));
  s.repeat(kRepeat / 3, kRepeat / 12, 0.0,
           [&](double d0, double d1) { s.band(1.3, 400, d0, d1, hex(0xE5C676)); });
  road(s, 1.0, hex(0x55606E), hex(0xF2F2F2), hex(0xF2F2F2));
  s.objects(1.45, [&](double d) { palm(s, d); });
}

}  // namespace

Canvas drawRoadFrame(RoadTheme theme, int frame) {
  Canvas c(kRoadFrameWidth, kRoadFrameHeight);
  const Scene scene{c, kRepeat * frame / kRoadFrames};
  switch (theme) {
    case RoadTheme::City:
      city(scene);
      break;
    case RoadTheme::Country:
      country(scene);
      break;
    case RoadTheme::Sea:
      sea(scene);
      break;
  }
  return c;
}

}  // namespace lumora::assetgen
