/*
 * Paints a zone's map from back to front: sea, land, route, markers, then banner, key and compass.
 * The entry's number is the zone, which supplies the palette, the name and the list of spots;
 * onMap turns each spot into canvas pixels. A zone outside 1 to 5 ends in an exception from
 * zoneTone.
 */
#include "zone_maps.hpp"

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

}  // namespace

Canvas paintZoneMap(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const int zone = e.number;
  const Palette pal = palette(zoneTone(zone));
  c.fill(rectPath(0, 0, e.width, e.height),
         Paint::vertical(0, hex(0xBFE6F7), e.height, hex(0x7CC3E6)));
  // The remainders scatter the streaks without a random source, so each run draws the same sea.
  for (int i = 0; i < 9; ++i)
    c.fill(roundRectPath(60.0 + (i * 173) % 560, 260.0 + (i * 97) % 760, 46, 5, 2),
           withAlpha(kWhite, 120));
  const auto spots = provinceSpots(zone);
  constexpr double landR = 66;
  // Shadows, edges and land each get a full pass, so neighbouring circles merge; painting province
  // by province would lay edges over finished land.
  for (const auto& s : spots) {
    const Point p = onMap(s);
    c.fill(circlePath(p.x, p.y + 6, landR + 10), withAlpha(hex(0x1F5C7A), 90));
  }
  for (const auto& s : spots) {
    const Point p = onMap(s);
    c.fill(circlePath(p.x, p.y, landR + 6), pal.dark);
  }
  for (const auto& s : spots) {
    const Point p = onMap(s);
    // Varies the tint by id in ten steps from 0.25 to 0.565: id 3 gives 111 % 10 = 1, so 0.285.
    const double shade = 0.25 + 0.35 * ((s.id * 37) % 10) / 10.0;
    c.fill(circlePath(p.x, p.y, landR), mix(pal.light, pal.base, shade));
  }
  // The route in running order.
  for (std::size_t i = 0; i + 1 < spots.size(); ++i) {
    const Point a = onMap(spots[i]), b = onMap(spots[i + 1]);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Dashes of 12 start every 22 pixels, and the last is cut at the next province. Two spots at
    // one point skip the loop, so len is not zero in the divisions.
    for (double t = 0; t < len; t += 22) {
      const double t1 = std::min(len, t + 12);
      c.fill(capsulePath({a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len},
                         {a.x + (b.x - a.x) * t1 / len, a.y + (b.y - a.y) * t1 / len}, 3.5),
             withAlpha(kWhite, 230));
    }
  }
  for (const auto& s : spots) {
    const Point p = onMap(s);
    const bool start = s.id == spots.front().id;
    c.fill(circlePath(p.x, p.y, 11), start ? hex(0xE8486A) : pal.dark);
    c.fill(circlePath(p.x, p.y, 6), kWhite);
    c.fill(roundRectPath(p.x - 22, p.y + 14, 44, 28, 14), withAlpha(kWhite, 230));
    drawText(c, fonts, std::to_string(s.id), {.size = 22, .colour = pal.dark}, p.x, p.y + 28, 40);
  }
  drawBanner(c, fonts, zoneName(zone), pal, 110, 520);
  c.fill(roundRectPath(70, 902, 580, 56, 28), withAlpha(kWhite, 200));
  drawIcon(c, Icon::Flag, 112, 930, 44, {hex(0xE8486A), pal.dark});
  drawText(c, fonts, "จังหวัดที่วิ่งผ่านแล้ว", {.face = Face::Body, .size = 26, .colour = pal.dark}, 142,
           930, 200, Align::Left);
  // Repeats the start marker's radii and colours from the map, so both must change together.
  c.fill(circlePath(392, 930, 11), hex(0xE8486A));
  c.fill(circlePath(392, 930, 6), kWhite);
  drawText(c, fonts, "จุดเริ่มต้น", {.face = Face::Body, .size = 26, .colour = pal.dark}, 414, 930, 200,
           Align::Left);
  // A compass in the corner.
  c.fill(circlePath(70, 250, 38), withAlpha(kWhite, 200));
  c.fill(polygonPath({{70, 216}, {82, 250}, {58, 250}}), hex(0xE8486A));
  c.fill(polygonPath({{70, 284}, {82, 250}, {58, 250}}), pal.dark);
  drawText(c, fonts, "N", {.size = 20, .colour = pal.dark}, 70, 200, 30);
  return c;
}

}  // namespace lumora::assetgen
