/*
 * Builds a province's picture from back to front: far ridge, landmark, near ridge, trees, ground
 * strip and signpost, each covering part of what came before. The province number decides
 * everything except the size and the label, partly through remainders and partly by seeding one
 * random generator. That generator is passed by reference through the ridges, the skyline, the
 * karst and the tree loop, so adding, removing or reordering a draw changes all the random shapes
 * after it. The shape helpers take a centre x and a ground line h and build upwards by subtracting
 * from h, since y grows downwards.
 */
#include "provinces.hpp"

#include <array>
#include <cmath>
#include <random>

#include "zones.hpp"

namespace lumora::assetgen {

namespace {

enum class Landmark { Chedi, Temple, Skyline, Mountains, Prang, Lighthouse, Karst, Palms };

// The zone picks the row and the id's remainder by 3 the column, so in zone 2 an id divisible by 3
// gets Mountains. Zones count from 1, and anything outside 1 to 5 would read past the table.
Landmark landmarkFor(int zone, int province) {
  static constexpr std::array<std::array<Landmark, 3>, 5> byZone{{
      {Landmark::Skyline, Landmark::Temple, Landmark::Chedi},
      {Landmark::Mountains, Landmark::Chedi, Landmark::Temple},
      {Landmark::Prang, Landmark::Temple, Landmark::Chedi},
      {Landmark::Lighthouse, Landmark::Palms, Landmark::Temple},
      {Landmark::Karst, Landmark::Palms, Landmark::Lighthouse},
  }};
  return byZone[zone - 1][province % 3];
}

// A ridge of hills along the bottom, from a seeded walk of heights.
void ridge(Canvas& c, std::mt19937& rng, double base, double low, double high, Rgba colour) {
  const double w = c.width(), h = c.height();
  std::uniform_real_distribution<double> height(low, high);
  Contour line{{0, h}};
  // Going on to w + 60 puts the last height beyond the right edge, so the hill line never stops
  // short of it. Each step takes one random number, which means the picture's width also affects
  // the later random shapes.
  for (double x = 0; x <= w + 60; x += 60) {
    const double top = h - base - height(rng);
    line.push_back({x, top});
  }
  // The outline began at the bottom left corner; this point brings it back to the bottom, and
  // closing the shape runs along the lower edge.
  line.push_back({w, h});
  c.fill(polygonPath(std::move(line)), colour);
}

void chedi(Canvas& c, double x, double h, double s, Rgba body, Rgba trim) {
  c.fill(rectPath(x - 70 * s, h - 30 * s, 140 * s, 30 * s), trim);
  // This tier is 32 high but rises only 30 above the base, an overlap of 2 that keeps a seam from
  // showing between them.
  c.fill(rectPath(x - 54 * s, h - 60 * s, 108 * s, 32 * s), body);
  c.fill(ellipsePath(x, h - 92 * s, 50 * s, 50 * s), body);
  c.fill(rectPath(x - 20 * s, h - 150 * s, 40 * s, 18 * s), trim);
  c.fill(polygonPath({{x - 18 * s, h - 132 * s}, {x + 18 * s, h - 132 * s}, {x, h - 240 * s}}),
         body);
  c.fill(circlePath(x, h - 242 * s, 5 * s), trim);
}

void temple(Canvas& c, double x, double h, double s, Rgba roof, Rgba wall) {
  c.fill(rectPath(x - 90 * s, h - 70 * s, 180 * s, 70 * s), wall);
  for (int i = 0; i < 4; ++i)
    c.fill(rectPath(x - 76 * s + i * 46 * s, h - 70 * s, 12 * s, 70 * s), darker(wall, 0.15));
  // The lower roof comes down 4 units over the wall and hides the tops of the columns, so it
  // follows them. The gable after it overlaps this roof by 8 in the same way.
  c.fill(polygonPath({{x - 120 * s, h - 66 * s},
                      {x + 120 * s, h - 66 * s},
                      {x + 60 * s, h - 120 * s},
                      {x - 60 * s, h - 120 * s}}),
         roof);
  c.fill(polygonPath({{x - 80 * s, h - 112 * s}, {x + 80 * s, h - 112 * s}, {x, h - 200 * s}}),
         darker(roof, 0.12));
  // Chofa: the upswept finials at the roof's ends.
  c.fill(capsulePath({x - 118 * s, h - 66 * s}, {x - 132 * s, h - 92 * s}, 4 * s), hex(0xF2C12E));
  c.fill(capsulePath({x + 118 * s, h - 66 * s}, {x + 132 * s, h - 92 * s}, 4 * s), hex(0xF2C12E));
  c.fill(capsulePath({x, h - 198 * s}, {x + 10 * s, h - 226 * s}, 4 * s), hex(0xF2C12E));
}

void skyline(Canvas& c, std::mt19937& rng, double x, double h, Rgba body) {
  std::uniform_real_distribution<double> tall(90, 250), wide(40, 80);
  double left = x - 180;
  // Buildings are added until one would start at x + 180 or later. With widths of 40 to 80 and
  // gaps of 6 that makes 5 to 8 of them, and the last may stick out past the range. The number of
  // random draws varies with it.
  while (left < x + 180) {
    const double bw = wide(rng), bh = tall(rng);
    c.fill(rectPath(left, h - bh, bw, bh), body);
    // Windows start 12 below the roof and 8 in from the left. The limits leave a margin at the
    // right and at the ground, so even a building 40 wide fits two columns.
    for (double wy = h - bh + 12; wy < h - 16; wy += 22)
      for (double wx = left + 8; wx < left + bw - 10; wx += 16)
        c.fill(rectPath(wx, wy, 7, 10), withAlpha(hex(0xFFF4C2), 170));
    left += bw + 6;
  }
}

void prang(Canvas& c, double x, double h, double s, Rgba body) {
  c.fill(rectPath(x - 60 * s, h - 40 * s, 120 * s, 40 * s), body);
  for (int i = 0; i < 5; ++i) {
    // The tiers narrow by 8 each time: 46, 38, 30, 22, 14. Alternate shading keeps the overlapping
    // tiers apart; a seventh tier would get a negative width.
    const double w = (46 - i * 8) * s;
    c.fill(ellipsePath(x, h - (70 + i * 34) * s, w, 22 * s), i % 2 ? darker(body, 0.1) : body);
  }
  c.fill(polygonPath({{x - 10 * s, h - 230 * s}, {x + 10 * s, h - 230 * s}, {x, h - 260 * s}}),
         body);
}

void lighthouse(Canvas& c, double x, double h, double s) {
  c.fill(
      polygonPath(
          {{x - 30 * s, h}, {x + 30 * s, h}, {x + 18 * s, h - 200 * s}, {x - 18 * s, h - 200 * s}}),
      kWhite);
  // Each stripe moves in by 4 and loses 8 in width, which keeps it centred and close to the
  // tower's taper: at height 50 the tower's half width is 27 and the stripe's is 28.
  for (int i = 0; i < 3; ++i)
    c.fill(rectPath(x - 28 * s + i * 4 * s, h - (50 + i * 55) * s, (56 - i * 8) * s, 22 * s),
           hex(0xE8486A));
  c.fill(rectPath(x - 24 * s, h - 236 * s, 48 * s, 36 * s), hex(0xFFE27A));
  c.fill(polygonPath({{x - 30 * s, h - 236 * s}, {x + 30 * s, h - 236 * s}, {x, h - 266 * s}}),
         hex(0x9A1F3A));
}

void karst(Canvas& c, std::mt19937& rng, double x, double h, Rgba body) {
  std::uniform_real_distribution<double> tall(150, 270);
  for (int i = 0; i < 3; ++i) {
    const double cx = x - 110 + i * 110, t = tall(rng);
    // The pillar extends 20 below the ground line so that much of its lower rounding sinks out of
    // sight. The middle one is darker to stand out from its neighbours.
    c.fill(roundRectPath(cx - 48, h - t, 96, t + 20, 44), i == 1 ? darker(body, 0.1) : body);
    c.fill(ellipsePath(cx - 10, h - t + 26, 30, 14), withAlpha(hex(0x3C8A3A), 220));
  }
}

void palm(Canvas& c, double x, double h, double s, Rgba leaf) {
  c.fill(capsulePath({x, h}, {x + 24 * s, h - 170 * s}, 7 * s), hex(0x8A5A2B));
  const Point top{x + 24 * s, h - 172 * s};
  for (int i = 0; i < 6; ++i) {
    // Angles run from -2.9 to -0.15 radians, a fan from left to right over the top. The added 30
    // makes the leaves droop: the first tip ends about 16 below the crown, while the third still
    // rises about 28 above it.
    const double a = -2.9 + i * 0.55;
    const Point tip{top.x + std::cos(a) * 90 * s, top.y + std::sin(a) * 60 * s + 30 * s};
    c.fill(capsulePath(top, tip, 9 * s), leaf);
  }
}

void tree(Canvas& c, double x, double h, double s, Rgba leaf) {
  // The trunk goes first because the circles of foliage have to cover its upper end.
  c.fill(rectPath(x - 5 * s, h - 40 * s, 10 * s, 40 * s), hex(0x6B4423));
  c.fill(circlePath(x, h - 60 * s, 34 * s), leaf);
  c.fill(circlePath(x - 20 * s, h - 44 * s, 22 * s), darker(leaf, 0.08));
  c.fill(circlePath(x + 22 * s, h - 46 * s, 24 * s), lighter(leaf, 0.08));
}

// The province's name on a board on a tall post. The run screen draws this picture with its
// bottom on the screen's middle, the runners' faces over its middle and lower part and the
// button columns over its sides; the board stands in the gap beside the player's face, above
// the friends' faces, which is the same place in the picture on phones and tablets alike.
void signpost(Canvas& c, FontBook& fonts, double x, double h, const std::string& name, Rgba board) {
  // The board's top is measured from the picture's upper edge, unlike the other shapes, so a
  // taller picture lengthens the post and leaves the board where it is. The post starts 4 units
  // behind the board to avoid a gap.
  constexpr double kBoardW = 116, kBoardH = 58, kBoardTop = 148;
  c.fill(rectPath(x - 4, kBoardTop + kBoardH - 4, 8, h - kBoardTop - kBoardH + 4), hex(0x5E3A16));
  c.fill(roundRectPath(x - kBoardW / 2, kBoardTop, kBoardW, kBoardH, 10), hex(0x2B2B2B));
  c.fill(roundRectPath(x - kBoardW / 2 + 3, kBoardTop + 3, kBoardW - 6, kBoardH - 6, 8), board);
  drawText(c, fonts, name, {.size = 34, .colour = kWhite, .shadow = withAlpha(kBlack, 120)}, x,
           kBoardTop + kBoardH / 2, kBoardW - 14);
}

}  // namespace

Canvas paintProvince(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const int province = e.number;
  const int zone = zoneOfProvince(province);
  // A seed taken from the id alone gives the same province the same scenery on each run with a
  // given standard library; the distributions may give other values under a different one.
  std::mt19937 rng(static_cast<unsigned>(province) * 7919u + 17u);
  const double w = c.width(), h = c.height();
  static constexpr std::array<double, 5> zoneHue{95, 130, 70, 160, 110};
  // Shifts the zone's hue by -25 to 24: id 10 gives 230 % 50 = 30, so +5. As 23 and 50 share no
  // factor, 50 consecutive ids all get different shifts.
  const double hue = zoneHue[zone - 1] + (province * 23) % 50 - 25;
  const Rgba farHill = fromHsv(hue + 40, 0.25, 0.78);
  const Rgba midHill = fromHsv(hue, 0.45, 0.62);
  const Rgba nearLeaf = fromHsv(hue - 10, 0.6, 0.45);
  // Zone 2 gets far hills up to 320 above the bottom edge, the other zones up to 190.
  ridge(c, rng, 40, 60, zone == 2 ? 280 : 150, farHill);
  // Keeps the landmark's centre between 180 and 539; id 10 gives 970 % 360 = 250 and so 430.
  const double landmarkX = 180 + (province * 97) % 360;
  const Rgba gold = fromHsv(40 + (province * 11) % 20, 0.75, 0.95);
  // Temple roofs in the usual orange, red or green glazed tiles.
  static constexpr std::array<double, 3> roofHue{8, 24, 140};
  const Rgba roof = fromHsv(roofHue[province % 3], 0.7, 0.8);
  const double s = 0.85 + (province % 4) * 0.08;
  switch (landmarkFor(zone, province)) {
    case Landmark::Chedi:
      chedi(c, landmarkX, h - 30, s, province % 2 ? gold : hex(0xF4F1E8), gold);
      break;
    case Landmark::Temple:
      temple(c, landmarkX, h - 30, s, roof, hex(0xF7F0E1));
      break;
    case Landmark::Skyline:
      skyline(c, rng, landmarkX, h - 20, fromHsv(210 + province * 5, 0.2, 0.55));
      break;
    case Landmark::Mountains:
      c.fill(polygonPath({{landmarkX - 240, h}, {landmarkX, h - 300}, {landmarkX + 240, h}}),
             fromHsv(hue + 60, 0.3, 0.55));
      // The snow cap follows the mountain's slopes: 50 units from the centre the side has dropped
      // 300 * 50 / 240 = 62.5, which matches the cap's corners at h - 238. Change the triangle and
      // the cap together.
      c.fill(
          polygonPath({{landmarkX - 50, h - 238}, {landmarkX, h - 300}, {landmarkX + 50, h - 238}}),
          hex(0xF4F8FA));
      break;
    case Landmark::Prang:
      prang(c, landmarkX, h - 30, s, fromHsv(25 + province % 15, 0.45, 0.7));
      break;
    case Landmark::Lighthouse:
      lighthouse(c, landmarkX, h - 30, s);
      break;
    case Landmark::Karst:
      karst(c, rng, landmarkX, h - 10, fromHsv(90 + province % 30, 0.12, 0.6));
      break;
    case Landmark::Palms:
      for (int i = 0; i < 3; ++i)
        palm(c, landmarkX - 100 + i * 90, h - 20, 0.9 + 0.1 * i, nearLeaf);
      break;
  }
  // Drawn after the landmark so that this ridge, 20 to 60 high, overlaps its foot wherever it
  // rises above it.
  ridge(c, rng, 0, 20, 60, midHill);
  std::uniform_real_distribution<double> jitter(-20, 20);
  // The spacing is 110 to 158 by id, and jitter moves the drawn tree but not x. Size depends on x
  // % 3, and since every possible spacing leaves 2 when divided by 3, sizes repeat as 0.94, 0.82,
  // 0.70.
  for (double x = 20; x < w; x += 110 + (province % 5) * 12)
    tree(c, x + jitter(rng), h, 0.7 + (static_cast<int>(x) % 3) * 0.12, nearLeaf);
  // Covers the lowest 8 units of the trunks, giving the trees a common ground line.
  c.fill(rectPath(0, h - 8, w, 8), darker(midHill, 0.1));
  // The signpost stands on the side away from the landmark, clear of the side buttons.
  signpost(c, fonts, landmarkX < w / 2 ? w / 2 + 121 : w / 2 - 121, h, e.label,
           fromHsv(province * 53.0, 0.6, 0.45));
  return c;
}

}  // namespace lumora::assetgen
