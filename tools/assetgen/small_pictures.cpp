/*
 * Paints small single pictures, each from an asset entry that gives the size and, where needed,
 * the shape, tone, label or number. Shapes are layered on a canvas of that size, later ones over
 * earlier ones, so the order of the fills matters.
 */
#include "small_pictures.hpp"

#include <algorithm>

#include "icons.hpp"

namespace lumora::assetgen {

Canvas paintMask(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const double w = e.width, h = e.height;
  canvas.clear(kBlack);
  // Leaves a black rim of 3 pixels around the white shape.
  constexpr double border = 3;
  switch (e.shape) {
    case Shape::Round:
      canvas.fill(ellipsePath(w / 2, h / 2, w / 2 - border, h / 2 - border), kWhite);
      break;
    case Shape::Pill:
      // The radius is half the inner height, which makes the ends semicircles: height 40 gives an
      // inner height of 34 and a radius of 17.
      canvas.fill(roundRectPath(border, border, w - 2 * border, h - 2 * border, h / 2 - border),
                  kWhite);
      break;
    case Shape::Square:
    case Shape::Footed:
      canvas.fill(roundRectPath(border, border, w - 2 * border, h - 2 * border, 12), kWhite);
      break;
  }
  return canvas;
}

Canvas paintFaceFrame(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  // Taken from the width and used for both axes, so the entry needs to be square for the ring to
  // be centred.
  const double c = e.width / 2.0;
  canvas.fill(ringPath(c, c, c - 0.5, c - 6), pal.base);
  canvas.fill(ringPath(c, c, c - 2, c - 4), lighter(pal.base, 0.5));
  canvas.fill(ringPath(c, c, c - 6, c - 8), withAlpha(pal.dark, 200));
  return canvas;
}

Canvas paintRowBox(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  // The panel painted next is inset by 2 at the sides and ends 4 above the bottom, so this layer
  // shows there as a soft edge.
  canvas.fill(roundRectPath(0, 2, w, h - 2, 18), withAlpha(pal.dark, 90));
  canvas.fill(roundRectPath(2, 0, w - 4, h - 4, 16), Paint::vertical(0, kWhite, h, pal.light));
  // A square sized by the height alone: at height 84 it is 60 by 60, with 10 pixels of panel above
  // and below.
  canvas.fill(roundRectPath(10, 10, h - 24, h - 24, 12), withAlpha(pal.base, 45));
  return canvas;
}

Canvas paintLogo(const AssetEntry& e, FontBook& fonts) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  // Any number but 1 gives the small logo.
  const bool big = e.number == 1;
  if (big) {
    canvas.fill(circlePath(w * 0.8, h * 0.3, h * 0.22), hex(0xFFD23F, 230));
    canvas.fill(roundRectPath(w * 0.2, h * 0.7, w * 0.6, h * 0.24, h * 0.12), pal.dark);
    drawText(canvas, fonts, "ออนไลน์ ปี 3", {.size = static_cast<int>(h * 0.17), .colour = kWhite},
             w / 2, h * 0.82, w * 0.55);
  }
  const double titleY = big ? h * 0.38 : h * 0.42;
  drawText(canvas, fonts, e.label,
           {.size = static_cast<int>(h * (big ? 0.5 : 0.56)),
            .colour = kWhite,
            .outline = pal.dark,
            .outlineWidth = big ? 6 : 3,
            .shadow = withAlpha(kBlack, 90)},
           w / 2, titleY, w * (big ? 0.82 : 0.8));
  if (!big) {
    canvas.fill(roundRectPath(w * 0.3, h * 0.74, w * 0.4, h * 0.22, h * 0.11), pal.dark);
    drawText(canvas, fonts, "ปี 3", {.size = static_cast<int>(h * 0.17), .colour = kWhite}, w / 2,
             h * 0.85, w * 0.36);
  }
  drawIcon(canvas, Icon::Runner, w * (big ? 0.1 : 0.1), titleY, h * (big ? 0.4 : 0.4),
           {pal.base, pal.dark});
  return canvas;
}

Canvas paintPlaceholder(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const double w = e.width, h = e.height;
  canvas.fill(rectPath(0, 0, w, h), Paint::vertical(0, hex(0xDCE1E8), h, hex(0xB4BCC8)));
  canvas.fill(circlePath(w / 2, h * 0.38, w * 0.2), hex(0x8A94A3));
  // Centred almost on the bottom edge, so the canvas cuts it and only the upper part shows, like
  // shoulders.
  canvas.fill(ellipsePath(w / 2, h * 0.98, w * 0.36, h * 0.3), hex(0x8A94A3));
  return canvas;
}

Canvas paintBacking(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  canvas.clear(hex(0xE8F4FF));
  return canvas;
}

}  // namespace lumora::assetgen
