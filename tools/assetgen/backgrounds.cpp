/*
 * Paints full-screen backgrounds as layers, where each fill lies over the earlier ones, so the
 * order of calls is the order of depth. paintScreen lays the tone's gradient, stripes and bokeh,
 * then passes the canvas to the scene for the entry's layout, which adds the banner and furniture.
 * The scenes mostly use fixed pixels around kMidX, so they fit a picture 720 wide. paintSky stands
 * apart and uses no layout or palette.
 */
#include "backgrounds.hpp"

#include <string>

#include "decor.hpp"
#include "icons.hpp"

namespace lumora::assetgen {

namespace {

// Half of the 720-pixel width the scenes are laid out for; it does not follow the canvas.
constexpr double kMidX = 360;

void titleScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  const double w = c.width(), h = c.height();
  const double horizon = h * 0.62;
  c.fill(rectPath(0, 0, w, horizon), Paint::vertical(0, hex(0xFF9A5A), horizon, hex(0xFFE6A8)));
  // The wide translucent disc is the glow, the smaller one the sun. Its centre is 40 above the
  // horizon and its radius 110, so the lowest 70 pixels are hidden by the ground painted later.
  c.fill(circlePath(w * 0.5, horizon - 40, 150), hex(0xFFF2C4, 200));
  c.fill(circlePath(w * 0.5, horizon - 40, 110), hex(0xFFD86B));
  c.fill(polygonPath({{0, horizon},
                      {120, horizon - 130},
                      {260, horizon - 60},
                      {380, horizon - 170},
                      {540, horizon - 70},
                      {720, horizon - 150},
                      {720, horizon}}),
         hex(0xC96A4A, 200));
  c.fill(rectPath(0, horizon, w, h - horizon),
         Paint::vertical(horizon, hex(0x7BC47F), h, hex(0x2F7D43)));
  // A road running into the sunrise.
  c.fill(polygonPath({{kMidX - 16, horizon}, {kMidX + 16, horizon}, {w * 0.95, h}, {w * 0.05, h}}),
         hex(0x5B6272));
  // Squaring t packs the dashes near the horizon and stretches them towards the viewer: the first
  // covers 0 to 0.4% of the ground's depth, the last (t 0.875 to 0.935) about 77% to 87%.
  for (int i = 0; i < 8; ++i) {
    const double t0 = (i * 1.0) / 8, t1 = t0 + 0.06;
    auto y = [&](double t) { return horizon + (h - horizon) * t * t; };
    // The half-widths use the same square as y, so the dashes' sides lie on straight lines, from 3
    // pixels at the horizon towards 17 at the bottom edge.
    const double a = 3 + 14 * t0 * t0, b = 3 + 14 * t1 * t1;
    c.fill(polygonPath(
               {{kMidX - a, y(t0)}, {kMidX + a, y(t0)}, {kMidX + b, y(t1)}, {kMidX - b, y(t1)}}),
           hex(0xFFFFFF, 220));
  }
  drawBokeh(c, kWhite, 10, 7);
  // The banner stays inside the middle 480 units of the picture's height, which is all a
  // tablet's shorter content area shows of it.
  c.fill(roundRectPath(90, h - 210, w - 180, 70, 35), withAlpha(pal.dark, 200));
  // h - 175 is the middle of the banner: its top at h - 210 plus half its height of 70.
  drawText(c, fonts, e.label, {.size = 36, .colour = kWhite}, kMidX, h - 175, w - 240);
}

void registerScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  drawBanner(c, fonts, e.label, pal, 150, 420);
  // Steps of the wizard; the current one is filled.
  for (int i = 1; i <= 5; ++i) {
    // Step 3 stands on the centre line, which puts the five at 220, 290, 360, 430 and 500.
    const double x = kMidX + (i - 3) * 70;
    c.fill(circlePath(x, 226, 24), pal.dark);
    // Steps already passed are filled as well: with number 3, circles 1 to 3 take the base colour
    // and 4 and 5 stay white. The larger dark disc beneath shows as a 4-pixel ring.
    c.fill(circlePath(x, 226, 20), i <= e.number ? pal.base : kWhite);
    drawText(c, fonts, std::to_string(i), {.size = 24, .colour = i <= e.number ? kWhite : pal.dark},
             x, 226, 30);
  }
  drawCard(c, 40, 264, 640, 666, pal);
  if (e.number == 5) {
    drawText(c, fonts, "กรอกรหัสกิจกรรม (ถ้ามี)", {.size = 34, .colour = pal.dark}, kMidX, 302, 560);
    for (int i = 0; i < 3; ++i) {
      // The page's three code fields, 80 content units apart around the screen's centre.
      const double fieldY = 410 + 160 * i;
      drawText(c, fonts, "รหัสที่ " + std::to_string(i + 1), {.size = 30, .colour = pal.dark}, kMidX,
               fieldY - 58, 400);
      // fieldY is the slot's centre, 34 pixels from its top and bottom, so the caption 58 above it
      // clears the slot.
      drawSlot(c, kMidX - 196, fieldY - 34, 392, 68, pal);
    }
  } else {
    // Light lines under the rows of labels and fields, 34 content units apart; page 4's two
    // consents take two lines of text each and stand without.
    const int lined = e.number == 4 ? 3 : 5;
    for (int row = 0; row < lined; ++row) {
      // Rows are 68 pixels apart, two per content unit, and the extra 34 puts the line halfway to
      // the next row. Five rows end at 706, three at 570.
      const double y = 400 + 68 * row + 34;
      c.fill(rectPath(56, y, 608, 2), withAlpha(pal.base, 90));
    }
  }
}

void chooseScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  drawBanner(c, fonts, e.label, pal, 150, 440);
  // The beam widens from 120 to 520 pixels and ends at the pedestal's centre; painted first, it
  // has its foot covered by the pedestal.
  c.fill(
      polygonPath({{kMidX - 60, 200}, {kMidX + 60, 200}, {kMidX + 260, 900}, {kMidX - 260, 900}}),
      withAlpha(kWhite, 45));
  c.fill(ellipsePath(kMidX, 900, 230, 50), pal.dark);
  // The top is 10 higher and slightly smaller than the dark ellipse, which leaves a rim at the
  // front. The gradient's ends, 846 and 934, are the top's own edges, 890 minus and plus 44.
  c.fill(ellipsePath(kMidX, 890, 220, 44),
         Paint::vertical(846, lighter(pal.base, 0.4), 934, pal.base));
}

void selectRunScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  drawBanner(c, fonts, e.label, pal, 150, 460);
  drawText(c, fonts, "เลือกภาคที่จะวิ่งผ่าน", {.size = 30, .colour = pal.dark}, kMidX, 230, 560);
  // The remainders scatter the dots without a random source, so the picture is the same on each
  // run: dot 11 lands at x 103, y 341 with radius 9.
  for (int i = 0; i < 12; ++i)
    c.fill(circlePath(80 + (i * 53) % 560, 300 + (i * 131) % 700, 6 + i % 4),
           withAlpha(pal.dark, 60));
}

void rankingScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  drawBanner(c, fonts, e.label, pal, 150, 440);
  drawIcon(c, Icon::Trophy, kMidX, 225, 70, {hex(0xF2C12E), hex(0xA67C00)});
  c.fill(roundRectPath(40, 330, 640, 660, 30), withAlpha(kBlack, 70));
  // Ends at 392, one pixel above the first striped row, which begins at 393.
  c.fill(roundRectPath(60, 340, 600, 52, 26), withAlpha(hex(0xF2C12E), 150));
  drawText(c, fonts, "อันดับของคุณ", {.size = 26, .colour = kWhite}, 90, 366, 220, Align::Left);
  // The game draws names only; the places are part of the picture.
  for (int i = 0; i < 10; ++i) {
    // Centres run from 420 to 960, so the last row reaches 987 and just fits the panel that ends
    // at 990; another row would need a taller panel.
    const double y = 420 + 60 * i;
    if (i % 2 == 0) c.fill(roundRectPath(60, y - 27, 600, 54, 12), withAlpha(kWhite, 30));
    const Rgba medal = i == 0   ? hex(0xF2C12E)
                       : i == 1 ? hex(0xC8D0DA)
                       : i == 2 ? hex(0xD08A4A)
                                : pal.base;
    c.fill(circlePath(100, y, 22), medal);
    drawText(c, fonts, std::to_string(i + 1), {.size = 24, .colour = kWhite}, 100, y, 36);
  }
}

void donateScene(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  drawBanner(c, fonts, e.label, pal, 150, 440);
  drawCard(c, 90, 220, 540, 210, pal);
  drawText(c, fonts, "ยอดบริจาครวม", {.size = 30, .colour = pal.dark}, kMidX, 262, 400);
  drawText(c, fonts, "ชิ้น", {.size = 26, .colour = pal.dark}, kMidX, 398, 200);
  for (int i = 0; i < 3; ++i) {
    // Centres at 170, 360 and 550 leave 20 pixels between slots that are 170 wide.
    const double x = kMidX + (i - 1) * 190;
    drawSlot(c, x - 85, 480, 170, 230, pal);
    drawIcon(c, Icon::Heart, x, 510, 26, {pal.base, pal.dark});
  }
}

}  // namespace

Canvas paintScreen(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const Palette pal = palette(e.tone);
  c.fill(rectPath(0, 0, e.width, e.height),
         Paint::vertical(0, pal.light, e.height, lighter(pal.base, 0.35)));
  // The title scene covers the whole canvas with its own sky and ground, which would hide the
  // stripes and bokeh.
  if (e.layout != Layout::Title) {
    // Stripes lean 400 pixels to the right on their way down, so stripe 0 reaches the bottom at
    // 400. The negative ones fill the lower left corner: stripe -3 ends at 40.
    for (int i = -4; i < 12; ++i)
      c.fill(polygonPath({{i * 120.0, 0},
                          {i * 120.0 + 50, 0},
                          {i * 120.0 + 450, 1140},
                          {i * 120.0 + 400, 1140}}),
             withAlpha(kWhite, 40));
    // The last argument depends only on the length of the entry's name, so it stays the same
    // between runs, and names of equal length share it.
    drawBokeh(c, pal.base, 14, static_cast<unsigned>(e.name.size()));
  }
  switch (e.layout) {
    case Layout::Title:
      titleScene(c, fonts, e, pal);
      break;
    case Layout::Register:
      registerScene(c, fonts, e, pal);
      break;
    case Layout::Choose:
      chooseScene(c, fonts, e, pal);
      break;
    case Layout::SelectRun:
      selectRunScene(c, fonts, e, pal);
      break;
    case Layout::Ranking:
      rankingScene(c, fonts, e, pal);
      break;
    case Layout::Donate:
      donateScene(c, fonts, e, pal);
      break;
    // Layouts without a scene of their own get the banner alone.
    default:
      drawBanner(c, fonts, e.label, pal, 150, 440);
      break;
  }
  return c;
}

Canvas paintSky(const AssetEntry& e) {
  Canvas c(e.width, e.height);
  const double w = e.width, h = e.height;
  c.fill(rectPath(0, 0, w, h), Paint::vertical(0, hex(0x3E9BE0), h, hex(0xCFEFFF)));
  c.fill(circlePath(w * 0.82, h * 0.25, 70), hex(0xFFF7D0, 120));
  c.fill(circlePath(w * 0.82, h * 0.25, 46), hex(0xFFF2B0));
  // Clouds keep fixed pixel positions while the sun moves with the picture's size; the rightmost
  // cloud reaches x 690.
  const Point clouds[] = {{120, 170}, {420, 110}, {600, 330}, {250, 380}};
  for (Point p : clouds) {
    // All three shapes are opaque white, so their overlaps leave no seams.
    c.fill(ellipsePath(p.x, p.y, 90, 26), kWhite);
    c.fill(circlePath(p.x - 30, p.y - 16, 30), kWhite);
    c.fill(circlePath(p.x + 18, p.y - 24, 38), kWhite);
  }
  return c;
}

}  // namespace lumora::assetgen
