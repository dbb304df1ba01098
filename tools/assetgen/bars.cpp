#include "bars.hpp"

#include <algorithm>

#include "icons.hpp"

namespace lumora::assetgen {

Canvas paintWaterBar(const AssetEntry& e, FontBook& fonts) {
  Canvas whole(e.width, e.height);
  // The bar stands at the foot of its picture: the header sets the picture's top on its centre
  // line, and the clear strip above leaves room for the "Energy" label's letters.
  const int margin = e.height - kWaterBarHeight;
  Canvas canvas(e.width, kWaterBarHeight);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = kWaterBarHeight, r = h / 2;
  canvas.fill(roundRectPath(0, 0, w, h, r), withAlpha(pal.dark, 230));
  canvas.fill(roundRectPath(3, 3, w - 6, h - 6, r - 3), withAlpha(hex(0x0B2740), 220));
  const double level = std::clamp(e.number, 0, 4) / 4.0;
  const double trackX = h + 2, trackW = w - h - 5;
  if (level > 0) {
    const Rgba low = e.number == 1 ? hex(0xF0643C) : pal.base;
    canvas.fill(roundRectPath(trackX, 5, trackW * level, h - 10, (h - 10) / 2),
                Paint::vertical(5, lighter(low, 0.45), h - 5, low));
    canvas.fill(roundRectPath(trackX + 4, 7, trackW * level - 8, (h - 10) * 0.3, 3),
                withAlpha(kWhite, 90));
  }
  for (int i = 1; i < 4; ++i)
    canvas.fill(rectPath(trackX + trackW * i / 4 - 1, 6, 2, h - 12), withAlpha(kWhite, 110));
  canvas.fill(circlePath(r, r, r - 2), kWhite);
  drawIcon(canvas, Icon::Drop, r, r + 1, h * 0.72, {pal.base, pal.dark});
  if (e.number == 0)
    drawText(canvas, fonts, "0%", {.size = static_cast<int>(h * 0.5), .colour = hex(0xFF9C85)},
             trackX + trackW / 2, h / 2, trackW);
  whole.copy(canvas, {0, 0, canvas.width(), canvas.height()}, 0, margin);
  return whole;
}

Canvas paintSpeedBar(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const double w = e.width, h = e.height;
  const Rgba lit[4] = {hex(0x5BD15B), hex(0xC9DD3A), hex(0xF7A22B), hex(0xF0463C)};
  const int on = std::clamp(e.number / 10, 0, 4);
  const double seg = w / 4;
  for (int i = 0; i < 4; ++i) {
    const double x = i * seg;
    const double slant = h * 0.35;
    auto chevron = [&](double inset, Rgba c) {
      canvas.fill(polygonPath({{x + inset, inset},
                               {x + seg - slant - inset * 0.5, inset},
                               {x + seg - inset, h / 2},
                               {x + seg - slant - inset * 0.5, h - inset},
                               {x + inset, h - inset},
                               {x + slant - inset * 0.5, h / 2}}),
                  c);
    };
    chevron(1, hex(0x1B2433, 220));
    chevron(4, i < on ? lit[i] : hex(0x4A5466, 200));
  }
  return canvas;
}

Canvas paintHeader(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  canvas.fill(rectPath(0, 0, w, h), Paint::vertical(0, pal.dark, h, pal.base));
  // Most of the header sits below the top of the screen; its top part may be cut off.
  canvas.fill(roundRectPath(14, 92, w / 2 - 22, 112, 24), withAlpha(kWhite, 50));
  canvas.fill(roundRectPath(w / 2 + 8, 92, w / 2 - 22, 112, 24), withAlpha(kWhite, 50));
  canvas.fill(roundRectPath(14, 210, w - 28, 58, 29), withAlpha(pal.dark, 170));
  // Kept narrow in the middle: long province names stand at both ends of this band.
  for (double x = w / 2 - 48; x < w / 2 + 44; x += 20)
    canvas.fill(roundRectPath(x, 237, 10, 5, 2), withAlpha(kWhite, 170));
  drawIcon(canvas, Icon::Runner, w / 2, 239, 40, {kWhite, pal.dark});
  drawIcon(canvas, Icon::Flag, w / 2 - 62, 239, 26, {hex(0xF7902B), kWhite});
  drawIcon(canvas, Icon::Flag, w / 2 + 62, 239, 26, {hex(0x4DB33D), kWhite});
  canvas.fill(rectPath(0, h - 6, w, 6), withAlpha(kWhite, 120));
  return canvas;
}

Canvas paintFooter(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  canvas.fill(rectPath(0, 0, w, h), Paint::vertical(0, pal.base, h, pal.dark));
  canvas.fill(rectPath(0, 0, w, 6), withAlpha(kWhite, 160));
  canvas.fill(rectPath(0, 6, w, 3), withAlpha(pal.dark, 200));
  // The pads under the menu buttons come with the buttons, so they line up on any width.
  return canvas;
}

Canvas paintStripPage(const AssetEntry& e, FontBook& fonts) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  canvas.fill(rectPath(0, 0, w, h), Paint::vertical(0, lighter(pal.base, 0.2), h, pal.dark));
  canvas.fill(rectPath(0, 0, w, 4), withAlpha(kWhite, 170));
  // A phone's page shows the middle 640 pixels; the plain sides fill a tablet's wider page.
  // The menu buttons cover the lowest 60 or so, so nothing is drawn there but the boxes' feet.
  const double x0 = (w - 640) / 2;
  const TextStyle caption{.size = 22, .colour = kWhite, .shadow = withAlpha(pal.dark, 200)};
  if (e.number == 1) {
    // The player's own page: face, friend count, distance run.
    canvas.fill(circlePath(x0 + 80, 62, 58), withAlpha(pal.dark, 150));
    canvas.fill(roundRectPath(x0 + 172, 12, 150, 150, 22), withAlpha(kWhite, 45));
    canvas.fill(roundRectPath(x0 + 338, 12, 230, 150, 22), withAlpha(kWhite, 45));
    drawIcon(canvas, Icon::Friends, x0 + 205, 50, 46, {kWhite, lighter(pal.base, 0.4)});
    drawText(canvas, fonts, "เพื่อน", caption, x0 + 247, 132, 140);
    drawIcon(canvas, Icon::Runner, x0 + 372, 50, 48, {kWhite, pal.dark});
    drawText(canvas, fonts, "กิโลเมตร", caption, x0 + 453, 132, 210);
  } else {
    // The friends' page: a tab with the caption over the well for the scrolling row of faces,
    // and room for the invite button at the right.
    // The well ends above the menu's row, so that a screen with fewer menu buttons (the
    // friend's run shows only its home button) leaves no frame running through them.
    const double wellBottom = h - 50;
    canvas.fill(roundRectPath(x0 + 60, 2, 170, 40, 14), withAlpha(pal.dark, 150));
    canvas.fill(roundRectPath(x0 + 54, 26, 450, wellBottom - 26, 36), withAlpha(pal.dark, 150));
    canvas.fill(roundRectPath(x0 + 60, 32, 438, wellBottom - 38, 32), withAlpha(kWhite, 30));
    drawText(canvas, fonts, "เพื่อนของฉัน", {.size = 18, .colour = withAlpha(kWhite, 220)}, x0 + 145,
             15, 150);
  }
  return canvas;
}

}  // namespace lumora::assetgen
