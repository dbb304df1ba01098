#include "zone_maps.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "decor.hpp"
#include "icons.hpp"
#include "zones.hpp"

namespace lumora::assetgen {

namespace {

// One content unit is two pixels around the centre (360, 570): province 1 at (40, -67) lands on
// (440, 436).
Point onMap(const ProvinceSpot& s) {
  return {360.0 + 2.0 * s.x, 570.0 + 2.0 * s.y};
}

constexpr double kMarkerR = 11;
constexpr double kLabelW = 38, kLabelH = 28;
// The map picture holds two pixels to a content unit. The game draws the flag (80x100) at its
// zone's scale and the runner (60x80) at half size, anchored at the picture's bottom middle, two
// units below the marker's centre.
constexpr double kPixelsPerUnit = 2;
constexpr double kFeetBelow = 2 * kPixelsPerUnit;
constexpr double kFlagW = 80, kFlagH = 100, kRunnerW = 60, kRunnerH = 80, kRunnerScale = 0.5;

double flagScale(int zone) {
  // The crowded maps of zones 3 and 5 take smaller flags.
  return zone == 3 || zone == 5 ? 0.2 : 0.3;
}

bool inside(const MapBox& inner, const MapBox& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// Where a label may stand from its marker's centre, nearest first; below the marker is
// preferred, as the flag and the runner rise above it.
std::vector<Point> labelOffsets() {
  std::vector<Point> out;
  for (double dy = -112; dy <= 112; dy += 4) {
    for (double dx = -100; dx <= 100; dx += 4)
      out.push_back({dx, dy});
  }
  auto rank = [](const Point& o) { return std::hypot(o.x, o.y) + (o.y < 0 ? 12 : 0); };
  std::stable_sort(out.begin(), out.end(),
                   [&](const Point& a, const Point& b) { return rank(a) < rank(b); });
  return out;
}

}  // namespace

MapBox markerBox(const ProvinceSpot& s) {
  const Point p = onMap(s);
  return {p.x - kMarkerR - 2, p.y - kMarkerR - 2, 2 * kMarkerR + 4, 2 * kMarkerR + 4};
}

MapBox standBox(int zone, const ProvinceSpot& s) {
  const Point p = onMap(s);
  const Point feet{p.x, p.y + kFeetBelow};
  // A drawing's box on the map, from the picture's bottom middle at the feet.
  auto onFeet = [&](const MapBox& drawn, double w, double h, double scale) {
    const double k = scale * kPixelsPerUnit;
    return MapBox{feet.x + (drawn.x - w / 2) * k, feet.y - (h - drawn.y) * k, drawn.w * k,
                  drawn.h * k};
  };
  const MapBox flag = onFeet(kFlagDrawn, kFlagW, kFlagH, flagScale(zone));
  const MapBox runner = onFeet(kRunnerDrawn, kRunnerW, kRunnerH, kRunnerScale);
  const double x = std::min(flag.x, runner.x), y = std::min(flag.y, runner.y);
  return {x, y, std::max(flag.right(), runner.right()) - x,
          std::max(flag.bottom(), runner.bottom()) - y};
}

std::vector<MapBox> labelBoxes(int zone) {
  const auto spots = provinceSpots(zone);
  static const std::vector<Point> offsets = labelOffsets();
  std::vector<MapBox> placed(spots.size());
  std::vector<bool> done(spots.size(), false);
  auto cost = [&](std::size_t i, const MapBox& box, double nearness) {
    double c = nearness;
    if (!inside(box, kMapSeen)) c += 10000;
    const Point centre{box.x + box.w / 2, box.y + box.h / 2};
    const Point own = onMap(spots[i]);
    const double ownDistance = std::hypot(centre.x - own.x, centre.y - own.y);
    for (std::size_t j = 0; j < spots.size(); ++j) {
      if (box.overlaps(markerBox(spots[j]))) c += 10000;
      if (box.overlaps(standBox(zone, spots[j]))) c += 10000;
      if (j == i) continue;
      if (done[j] && box.overlaps(placed[j])) c += 10000;
      // A number nearer another marker than its own reads as that one's.
      const Point other = onMap(spots[j]);
      if (std::hypot(centre.x - other.x, centre.y - other.y) < ownDistance) c += 300;
    }
    return c;
  };
  auto place = [&](std::size_t i) {
    const Point p = onMap(spots[i]);
    double best = 1e18;
    for (const Point& o : offsets) {
      const MapBox box{p.x + o.x - kLabelW / 2, p.y + o.y - kLabelH / 2, kLabelW, kLabelH};
      const double c = cost(i, box, std::hypot(o.x, o.y) + (o.y < 0 ? 12 : 0));
      if (c < best) {
        best = c;
        placed[i] = box;
      }
    }
    done[i] = true;
  };
  for (std::size_t i = 0; i < spots.size(); ++i)
    place(i);
  // A few rounds in which each label moves to its best place among all the others settle the
  // crowded corners the first pass left.
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 0; i < spots.size(); ++i)
      place(i);
  }
  return placed;
}

Canvas paintZoneMap(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const int zone = e.number;
  const Palette pal = palette(zoneTone(zone));
  c.fill(rectPath(0, 0, e.width, e.height),
         Paint::vertical(0, hex(0xBFE6F7), e.height, hex(0x7CC3E6)));
  for (int i = 0; i < 9; ++i)
    c.fill(roundRectPath(60.0 + (i * 173) % 560, 260.0 + (i * 97) % 760, 46, 5, 2),
           withAlpha(kWhite, 120));
  const auto spots = provinceSpots(zone);
  // The land keeps inside what every screen shows across, shadow and rim included.
  auto landR = [](const Point& p) {
    const double room = std::min(p.x - kMapSeen.x, kMapSeen.right() - p.x) - 12;
    return std::clamp(room, 24.0, 66.0);
  };
  for (const auto& s : spots) {
    const Point p = onMap(s);
    c.fill(circlePath(p.x, p.y + 6, landR(p) + 10), withAlpha(hex(0x1F5C7A), 90));
  }
  for (const auto& s : spots) {
    const Point p = onMap(s);
    c.fill(circlePath(p.x, p.y, landR(p) + 6), pal.dark);
  }
  for (const auto& s : spots) {
    const Point p = onMap(s);
    const double shade = 0.25 + 0.35 * ((s.id * 37) % 10) / 10.0;
    c.fill(circlePath(p.x, p.y, landR(p)), mix(pal.light, pal.base, shade));
  }
  // The route in running order.
  for (std::size_t i = 0; i + 1 < spots.size(); ++i) {
    const Point a = onMap(spots[i]), b = onMap(spots[i + 1]);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    for (double t = 0; t < len; t += 22) {
      const double t1 = std::min(len, t + 12);
      c.fill(capsulePath({a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len},
                         {a.x + (b.x - a.x) * t1 / len, a.y + (b.y - a.y) * t1 / len}, 3.5),
             withAlpha(kWhite, 230));
    }
  }
  const std::vector<MapBox> labels = labelBoxes(zone);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Point p = onMap(spots[i]);
    const bool start = i == 0;
    c.fill(circlePath(p.x, p.y, kMarkerR), start ? hex(0xE8486A) : pal.dark);
    c.fill(circlePath(p.x, p.y, 6), kWhite);
  }
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const MapBox& l = labels[i];
    c.fill(roundRectPath(l.x, l.y, l.w, l.h, l.h / 2), withAlpha(kWhite, 230));
    drawText(c, fonts, std::to_string(spots[i].id), {.size = 22, .colour = pal.dark}, l.x + l.w / 2,
             l.y + l.h / 2, 40);
  }
  // Low enough that a 4:3 tablet, which shows the middle 480 units down, shows it whole.
  drawBanner(c, fonts, zoneName(zone), pal, 140, 520);
  c.fill(roundRectPath(70, 902, 580, 56, 28), withAlpha(kWhite, 200));
  drawIcon(c, Icon::Flag, 112, 930, 44, {hex(0xE8486A), pal.dark});
  drawText(c, fonts, "จังหวัดที่วิ่งผ่านแล้ว", {.face = Face::Body, .size = 26, .colour = pal.dark}, 142,
           930, 200, Align::Left);
  c.fill(circlePath(392, 930, 11), hex(0xE8486A));
  c.fill(circlePath(392, 930, 6), kWhite);
  drawText(c, fonts, "จุดเริ่มต้น", {.face = Face::Body, .size = 26, .colour = pal.dark}, 414, 930, 200,
           Align::Left);
  // A compass in the corner, inside what a phone shows.
  const double cx = kMapSeen.x + 46, cy = 262;
  c.fill(circlePath(cx, cy, 38), withAlpha(kWhite, 200));
  c.fill(polygonPath({{cx, cy - 34}, {cx + 12, cy}, {cx - 12, cy}}), hex(0xE8486A));
  c.fill(polygonPath({{cx, cy + 34}, {cx + 12, cy}, {cx - 12, cy}}), pal.dark);
  drawText(c, fonts, "N", {.size = 20, .colour = pal.dark}, cx + 46, cy - 26, 30);
  return c;
}

}  // namespace lumora::assetgen
