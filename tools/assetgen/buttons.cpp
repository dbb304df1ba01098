/*
 * Paints buttons, paging arrows and tabs, each on a canvas of the entry's size with colours from
 * its tone. Layers go from back to front: dark rim, lighter face, then icon and label. For buttons
 * and arrows, pressing removes the lift and darkens the face, and moves the contents down by about
 * a twentieth of the height, so the picture keeps its size while the face seems to sink. Most
 * measures are fractions of the width or height, so a shape keeps its proportions at other sizes.
 */
#include "buttons.hpp"

#include <algorithm>
#include <cmath>

#include "icons.hpp"

namespace lumora::assetgen {

namespace {

struct Body {
  double x, y, w, h, radius;
};

// The body of a button, its darker rim below it and a soft gloss on top.
void drawRaised(Canvas& canvas, Body b, const Palette& pal, bool pressed) {
  // With a height of 100, a raised body has a lift of 7: the face ends at 93 and the rim shows
  // below it down to 100. Pressed, the lift is 0 and the face runs from 7 to 100, so the rim shows
  // above it instead.
  const double lift = pressed ? 0 : std::max(2.0, b.h * 0.07);
  const double top = b.y + (pressed ? b.h * 0.05 : 0);
  canvas.fill(roundRectPath(b.x, b.y + lift, b.w, b.h - lift, b.radius), pal.dark);
  const Rgba hi = pressed ? pal.base : lighter(pal.base, 0.25);
  const Rgba lo = pressed ? darker(pal.base, 0.2) : pal.base;
  const double bodyH = b.h - lift - (pressed ? b.h * 0.05 : 0);
  // The radius shrinks with the 2 pixel inset to keep the rim even round the corners, and stops at
  // 0 for tiny buttons.
  canvas.fill(roundRectPath(b.x + 2, top + 2, b.w - 4, bodyH - 2, std::max(0.0, b.radius - 2)),
              Paint::vertical(top, hi, top + bodyH, lo));
  if (!pressed)
    canvas.fill(roundRectPath(b.x + b.w * 0.08, top + 4, b.w * 0.84, bodyH * 0.34,
                              std::max(0.0, b.radius - 4)),
                withAlpha(kWhite, 70));
}

TextStyle labelStyle(const Palette& pal, double size) {
  return TextStyle{.face = Face::Heading,
                   .size = static_cast<int>(size),
                   .colour = pal.ink,
                   .outline = withAlpha(pal.dark, 200),
                   .outlineWidth = std::max(1, static_cast<int>(size / 14)),
                   .shadow = kClear};
}

}  // namespace

Canvas paintButton(const AssetEntry& e, FontBook& fonts) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  const double press = e.pressed ? h * 0.05 : 0;
  const IconInk ink{kWhite, pal.dark};
  switch (e.shape) {
    case Shape::Pill: {
      drawRaised(canvas, {1, 1, w - 2, h - 2, (h - 2) / 2}, pal, e.pressed);
      // The middle of the face without the 7% rim: 46.5 for a height of 100, or 51.5 when pressed.
      const double mid = (h - h * 0.07) / 2 + press;
      double textLeft = h * 0.35, textRight = w - h * 0.35;
      if (e.icon != Icon::None) {
        const double iconSize = h * 0.58;
        // An icon without a label stands in the centre. Beside a label, at a height of 100, it is
        // 58 wide and centred at 49, and the text starts at 80.
        const double iconX = e.label.empty() ? w / 2 : h * 0.2 + iconSize / 2;
        drawIcon(canvas, e.icon, iconX, mid, iconSize, ink);
        textLeft = iconX + iconSize / 2 + 2;
      }
      TextStyle style = labelStyle(pal, h * 0.46);
      if (!e.sizeLike.empty()) {
        // Fits the set's longest label in this button's text space and takes that size, so labels
        // match across buttons with equal space. The outline was worked out from the size before
        // fitting, so it is set again.
        style.size = fittedSize(fonts, e.sizeLike, style, textRight - textLeft);
        style.outlineWidth = std::max(1, style.size / 14);
      }
      drawText(canvas, fonts, e.label, style, (textLeft + textRight) / 2, mid,
               textRight - textLeft);
      break;
    }
    case Shape::Round: {
      const double r = std::min(w, h) / 2 - 1;
      // For a 102 pixel square, r is 50 and the lift 4: the rim reaches down to 101 and the face
      // to 95, leaving 6 pixels of rim at the foot.
      const double lift = e.pressed ? 0 : r * 0.08;
      canvas.fill(circlePath(w / 2, h / 2 + lift / 2, r - lift / 2), pal.dark);
      const double cy = h / 2 - lift / 2 + press;
      // Pressed, the face sinks within the rim rather than past it.
      const double rb = r - lift / 2 - 2 - press;
      const Rgba hi = e.pressed ? pal.base : lighter(pal.base, 0.3);
      const Rgba lo = e.pressed ? darker(pal.base, 0.2) : pal.base;
      canvas.fill(circlePath(w / 2, cy, rb), Paint::vertical(cy - rb, hi, cy + rb, lo));
      canvas.fill(ringPath(w / 2, cy, rb, rb - std::max(2.0, r * 0.06)), withAlpha(kWhite, 150));
      if (e.icon == Icon::None) {
        drawText(canvas, fonts, e.label, labelStyle(pal, r * 1.1), w / 2, cy, rb * 1.4);
      } else if (e.label.empty()) {
        drawIcon(canvas, e.icon, w / 2, cy, rb * 1.25, ink);
      } else {
        drawIcon(canvas, e.icon, w / 2, cy - rb * 0.28, rb * 0.9, ink);
        // The label stays inside the circle: as wide as the chord at the foot of its letters.
        const double labelY = cy + rb * 0.44, size = rb * 0.44;
        // With rb at 100 the letters' foot lies 63.8 below the centre, where the chord is about
        // 154, so the label may be 148 wide.
        const double foot = labelY - cy + size * 0.45;
        const double chord = 2 * std::sqrt(std::max(0.0, rb * rb - foot * foot));
        drawText(canvas, fonts, e.label, labelStyle(pal, size), w / 2, labelY, chord - 6);
      }
      break;
    }
    case Shape::Square:
    case Shape::Footed: {
      // A footed button's pad sits under its lower edge, centred, whatever the bar's width.
      const double padH = e.shape == Shape::Footed ? h * 0.18 : 0;
      if (padH > 0)
        canvas.fill(ellipsePath(w / 2, h - padH / 2, w * 0.42, padH / 2), withAlpha(pal.dark, 170));
      // The body covers the upper two fifths of the pad, so it seems to stand on it. At a height
      // of 100 the pad starts at 82 and the body ends near 88; the pad must be drawn first.
      const double full = h - padH * 0.6;
      // Taken from the body's height rather than the picture's, to match the distance drawRaised
      // moves the face.
      const double pressed = e.pressed ? full * 0.05 : 0;
      drawRaised(canvas, {1, 1, w - 2, full - 2, std::min(w, full) * 0.2}, pal, e.pressed);
      const double bodyH = full - full * 0.07;
      drawIcon(canvas, e.icon, w / 2, bodyH * 0.38 + pressed, bodyH * 0.5, ink);
      drawText(canvas, fonts, e.label, labelStyle(pal, bodyH * 0.26), w / 2, bodyH * 0.8 + pressed,
               w - 12);
      break;
    }
  }
  return canvas;
}

Canvas paintArrow(const AssetEntry& e) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  drawRaised(canvas, {1, 1, w - 2, h - 2, std::min(w, h) * 0.35}, pal, e.pressed);
  // Only the sign counts, and 0 points right.
  const double dir = e.number < 0 ? -1 : 1;
  const double cx = w / 2, cy = (h - h * 0.07) / 2 + (e.pressed ? h * 0.05 : 0);
  const double s = std::min(w, h) * 0.3;
  // Drawn twice, first 3 pixels larger in the dark colour, which leaves an outline round the white
  // triangle.
  auto tip = [&](double grow, Rgba c) {
    canvas.fill(polygonPath({{cx + dir * (s + grow), cy},
                             {cx - dir * (s * 0.7 + grow * 0.5), cy - s * 1.1 - grow},
                             {cx - dir * (s * 0.7 + grow * 0.5), cy + s * 1.1 + grow}}),
                c);
  };
  tip(3, pal.dark);
  tip(0, kWhite);
  return canvas;
}

Canvas paintTab(const AssetEntry& e, FontBook& fonts) {
  Canvas canvas(e.width, e.height);
  const Palette pal = palette(e.tone);
  const double w = e.width, h = e.height;
  const double r = h * 0.35;
  // Taller than the picture by one radius, so the lower corners fall outside it and the tab's foot
  // is cut off straight.
  canvas.fill(roundRectPath(1, 1, w - 2, h + r, r), pal.dark);
  canvas.fill(roundRectPath(4, 4, w - 8, h + r, r - 3),
              Paint::vertical(4, lighter(pal.base, 0.3), h, pal.base));
  canvas.fill(rectPath(4, h - 6, w - 8, 6), darker(pal.base, 0.15));
  const double iconSize = h * 0.56;
  const double iconX = h * 0.45;
  drawIcon(canvas, e.icon, iconX, h / 2, iconSize, {kWhite, pal.dark});
  // The label gets the space from the icon to 12 pixels before the right edge. For a tab of 300 by
  // 100 that is 77 to 288, centred at 182.5.
  const double left = iconX + iconSize / 2 + 4;
  drawText(canvas, fonts, e.label, labelStyle(pal, h * 0.4), (left + w - 12) / 2, h / 2,
           w - 12 - left);
  return canvas;
}

}  // namespace lumora::assetgen
