/*
 * Draws small pictograms out of filled paths and composes whole icon pictures from them. Shapes
 * are laid from back to front, so within one icon the order of the fills decides what stays
 * visible. drawIcon wraps the caller's canvas, centre and size in an IconPen, which turns unit
 * coordinates into canvas coordinates, and then runs the case for the requested icon.
 * paintIconPicture makes a canvas of the entry's size, paints a backing where the icon has one,
 * and calls drawIcon for the pictogram itself. Nothing is kept between calls except what has been
 * painted on the canvas.
 */
#include "icons.hpp"

#include <cmath>
#include <numbers>

namespace lumora::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Coordinates of an icon are given in a unit square centred on 0; this maps them.
struct IconPen {
  // Held by reference, so a pen must not outlive the canvas it draws on.
  Canvas& canvas;
  // Centre and side length in canvas units. Unit coordinate -0.5 is the left or top edge of the
  // square and 0.5 the right or bottom edge, since y grows downwards.
  double cx, cy, size;

  // Scales first, then moves: with centre (50, 50) and size 100, p(0.5, -0.5) gives (100, 0), the
  // top right corner.
  Point p(double x, double y) const { return {cx + x * size, cy + y * size}; }
  // Scales a length without moving it. Needed where a path such as starPath is filled directly on
  // the canvas, because those calls bypass the pen's mapping.
  double r(double v) const { return v * size; }
  void circle(double x, double y, double radius, Rgba c) const {
    canvas.fill(circlePath(cx + x * size, cy + y * size, radius * size), c);
  }
  void ellipse(double x, double y, double rx, double ry, Rgba c) const {
    canvas.fill(ellipsePath(cx + x * size, cy + y * size, rx * size, ry * size), c);
  }
  // x and y name the top left corner, not the centre. A centred box therefore starts at minus half
  // its size: x = -0.4 with w = 0.8 spans -0.4 to 0.4.
  void box(double x, double y, double w, double h, double radius, Rgba c) const {
    canvas.fill(roundRectPath(cx + x * size, cy + y * size, w * size, h * size, radius * size), c);
  }
  void stroke(double x0, double y0, double x1, double y1, double half, Rgba c) const {
    canvas.fill(capsulePath(p(x0, y0), p(x1, y1), half * size), c);
  }
  // Corners are listed in order round the edge and mapped one by one, so the shape keeps its
  // proportions at any size.
  void poly(std::initializer_list<Point> unitPoints, Rgba c) const {
    Contour contour;
    for (Point q : unitPoints)
      contour.push_back(p(q.x, q.y));
    canvas.fill(polygonPath(std::move(contour)), c);
  }
  // The outer radius comes first. The hole is left unpainted, so whatever was drawn before shows
  // through it.
  void ring(double x, double y, double outer, double inner, Rgba c) const {
    canvas.fill(ringPath(cx + x * size, cy + y * size, outer * size, inner * size), c);
  }
};

// Paints the whole silhouette twice, first enlarged in the outline colour, then at its true size
// in the body colour. Finishing all outline parts before the first body part keeps outlines from
// showing where the parts overlap.
void toothShape(const IconPen& pen, Rgba body, Rgba outline) {
  for (int pass = 0; pass < 2; ++pass) {
    const Rgba c = pass == 0 ? outline : body;
    // The growth becomes the visible rim: the crown circles have radius 0.24 in the first pass and
    // 0.2 in the second, which leaves 0.04, or 4 units at size 100.
    const double g = pass == 0 ? 0.04 : 0.0;
    pen.circle(-0.16, -0.14, 0.2 + g, c);
    pen.circle(0.16, -0.14, 0.2 + g, c);
    // Moving left by g and widening by 2g grows both sides alike, from -0.34..0.34 to -0.38..0.38.
    // The height grows only downwards, as the circles already cover the top edge.
    pen.box(-0.34 - g, -0.14, 0.68 + 2 * g, 0.22 + g, 0.08, c);
    pen.stroke(-0.2, 0.0, -0.14, 0.34, 0.11 + g, c);
    pen.stroke(0.2, 0.0, 0.14, 0.34, 0.11 + g, c);
  }
  // The shine must follow both passes or the body would cover it. Its alpha lets some of the body
  // colour through.
  pen.ellipse(-0.14, -0.2, 0.07, 0.05, withAlpha(kWhite, 200));
}

// Limbs are chains of strokes that share end points, such as (-0.06, 0.06), where the trunk meets
// both legs. Move such a point in every stroke that uses it, or the figure comes apart.
void runnerFigure(const IconPen& pen, Rgba c) {
  pen.circle(0.08, -0.34, 0.1, c);
  pen.stroke(0.04, -0.2, -0.06, 0.06, 0.07, c);
  pen.stroke(-0.06, 0.06, 0.14, 0.2, 0.06, c);
  pen.stroke(0.14, 0.2, 0.1, 0.42, 0.05, c);
  pen.stroke(-0.06, 0.06, -0.2, 0.22, 0.06, c);
  pen.stroke(-0.2, 0.22, -0.36, 0.2, 0.05, c);
  pen.stroke(0.02, -0.16, 0.22, -0.06, 0.05, c);
  pen.stroke(0.22, -0.06, 0.3, -0.2, 0.045, c);
  pen.stroke(0.02, -0.16, -0.16, -0.1, 0.05, c);
  pen.stroke(-0.16, -0.1, -0.26, 0.02, 0.045, c);
}

}  // namespace

// Coordinates are not clipped to the square here, so each case has to keep its shapes in bounds.
// An icon value without a case leaves the canvas untouched.
void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, IconInk ink) {
  const IconPen pen{canvas, cx, cy, size};
  const Rgba b = ink.body;
  const Rgba d = ink.detail;
  switch (icon) {
    case Icon::None:
      return;
    case Icon::Bottle:
      pen.box(-0.17, -0.2, 0.34, 0.62, 0.1, b);
      pen.box(-0.08, -0.34, 0.16, 0.16, 0.03, b);
      pen.box(-0.11, -0.46, 0.22, 0.12, 0.04, d);
      // Same left edge and width as the body, with square corners, so the band runs from side to
      // side without a gap.
      pen.box(-0.17, 0.02, 0.34, 0.16, 0.0, d);
      pen.ellipse(-0.07, -0.08, 0.04, 0.08, withAlpha(d, 120));
      return;
    case Icon::Envelope:
      pen.box(-0.4, -0.27, 0.8, 0.54, 0.06, b);
      pen.stroke(-0.34, -0.2, 0.0, 0.06, 0.04, d);
      pen.stroke(0.34, -0.2, 0.0, 0.06, 0.04, d);
      return;
    case Icon::Pin:
      // The triangle's upper corners have to vanish inside the circle drawn next. At y = -0.04 the
      // circle is about 0.26 wide on either side, more than the 0.22 of the corners.
      pen.poly({{-0.22, -0.04}, {0.22, -0.04}, {0.0, 0.44}}, b);
      pen.circle(0, -0.14, 0.28, b);
      pen.circle(0, -0.14, 0.12, d);
      return;
    case Icon::Gift:
      pen.box(-0.32, -0.06, 0.64, 0.46, 0.04, b);
      pen.box(-0.38, -0.2, 0.76, 0.16, 0.04, b);
      // The ribbon starts at the lid's top, -0.2, and is 0.6 long, so it ends at 0.4, level with
      // the bottom of the box.
      pen.box(-0.06, -0.2, 0.12, 0.6, 0.0, d);
      pen.ring(-0.12, -0.3, 0.11, 0.05, d);
      pen.ring(0.12, -0.3, 0.11, 0.05, d);
      return;
    case Icon::Scroll:
      pen.box(-0.28, -0.32, 0.56, 0.64, 0.04, b);
      pen.box(-0.36, -0.4, 0.72, 0.12, 0.06, d);
      pen.box(-0.36, 0.28, 0.72, 0.12, 0.06, d);
      // Four text lines at y = -0.16, -0.04, 0.08 and 0.20, which stay between the two rollers.
      for (int i = 0; i < 4; ++i)
        pen.stroke(-0.18, -0.16 + i * 0.12, 0.18, -0.16 + i * 0.12, 0.025, d);
      return;
    case Icon::Temple:
      pen.box(-0.3, 0.1, 0.6, 0.3, 0.0, b);
      pen.poly({{-0.42, 0.12}, {0.42, 0.12}, {0.22, -0.06}, {-0.22, -0.06}}, d);
      // Its base at -0.04 reaches 0.02 below the top of the lower roof at -0.06, so no background
      // shows between the tiers.
      pen.poly({{-0.3, -0.04}, {0.3, -0.04}, {0.0, -0.46}}, b);
      pen.poly({{-0.16, -0.04}, {0.16, -0.04}, {0.0, -0.3}}, d);
      pen.box(-0.07, 0.2, 0.14, 0.2, 0.04, d);
      return;
    case Icon::Bulb:
      pen.circle(0, -0.1, 0.27, b);
      pen.box(-0.13, 0.1, 0.26, 0.18, 0.04, b);
      pen.box(-0.12, 0.28, 0.24, 0.1, 0.04, d);
      pen.stroke(-0.06, -0.06, 0.0, 0.1, 0.025, d);
      pen.stroke(0.06, -0.06, 0.0, 0.1, 0.025, d);
      for (int i = 0; i < 5; ++i) {
        // The half step centres each ray in its fifth of a half circle: i = 0 gives 198 degrees, i
        // = 2 gives 270 and i = 4 gives 342. With y growing downwards, angles between 180 and 360
        // point up.
        const double a = kPi + kPi * (i + 0.5) / 5;
        // Rays run from 0.36 to 0.46 away from the glass's centre at (0, -0.1). The glass has
        // radius 0.27, so a gap stays between them.
        pen.stroke(0.36 * std::cos(a), -0.1 + 0.36 * std::sin(a), 0.46 * std::cos(a),
                   -0.1 + 0.46 * std::sin(a), 0.025, b);
      }
      return;
    case Icon::House:
      pen.poly({{-0.44, -0.02}, {0.0, -0.42}, {0.44, -0.02}}, b);
      pen.box(-0.3, -0.06, 0.6, 0.46, 0.02, b);
      pen.box(-0.09, 0.14, 0.18, 0.26, 0.03, d);
      pen.box(0.14, 0.0, 0.1, 0.1, 0.01, d);
      return;
    case Icon::Map:
      pen.poly({{-0.42, -0.3}, {-0.14, -0.38}, {-0.14, 0.32}, {-0.42, 0.4}}, b);
      pen.poly({{-0.14, -0.38}, {0.14, -0.3}, {0.14, 0.4}, {-0.14, 0.32}}, lighter(b, 0.0));
      pen.poly({{0.14, -0.3}, {0.42, -0.38}, {0.42, 0.32}, {0.14, 0.4}}, b);
      // Fold lines lie on the edges that neighbouring sheets share, so they must be drawn after
      // the sheets.
      pen.stroke(-0.14, -0.38, -0.14, 0.32, 0.015, d);
      pen.stroke(0.14, -0.3, 0.14, 0.4, 0.015, d);
      pen.poly({{-0.08, -0.06}, {0.08, -0.06}, {0.0, 0.14}}, d);
      pen.circle(0, -0.1, 0.1, d);
      return;
    case Icon::Target:
      // Discs go from largest to smallest in alternating colours. Any other order would bury the
      // smaller ones.
      pen.circle(0, 0, 0.42, b);
      pen.circle(0, 0, 0.3, d);
      pen.circle(0, 0, 0.19, b);
      pen.circle(0, 0, 0.08, d);
      return;
    case Icon::Bag:
      // The handle is drawn first so that the bag's body, which starts at -0.14, hides the lower
      // half of the ring centred at -0.16.
      pen.ring(0, -0.16, 0.2, 0.12, d);
      pen.box(-0.36, -0.14, 0.72, 0.54, 0.1, b);
      pen.box(-0.36, 0.02, 0.72, 0.06, 0.0, d);
      pen.box(-0.06, -0.02, 0.12, 0.14, 0.02, d);
      return;
    case Icon::Cart:
      pen.poly({{-0.3, -0.2}, {0.4, -0.2}, {0.3, 0.12}, {-0.2, 0.12}}, b);
      pen.stroke(-0.44, -0.32, -0.3, -0.32, 0.035, b);
      pen.stroke(-0.3, -0.32, -0.18, 0.2, 0.035, b);
      pen.stroke(-0.18, 0.2, 0.3, 0.2, 0.035, b);
      pen.circle(-0.12, 0.32, 0.07, b);
      pen.circle(0.24, 0.32, 0.07, b);
      pen.stroke(-0.08, -0.14, -0.04, 0.06, 0.02, d);
      pen.stroke(0.1, -0.14, 0.08, 0.06, 0.02, d);
      return;
    case Icon::Gear:
      canvas.fill(starPath(cx, cy, pen.r(0.44), pen.r(0.32), 9), b);
      // Radius 0.34 is a little more than the star's inner radius of 0.32, so the disc rounds off
      // the valleys between the teeth.
      pen.circle(0, 0, 0.34, b);
      pen.circle(0, 0, 0.14, d);
      return;
    case Icon::Thumb:
      pen.box(-0.16, -0.08, 0.44, 0.44, 0.1, b);
      pen.stroke(-0.06, -0.06, 0.04, -0.38, 0.09, b);
      pen.box(-0.4, -0.06, 0.18, 0.44, 0.04, d);
      for (int i = 0; i < 3; ++i)
        pen.stroke(0.04, 0.06 + i * 0.1, 0.24, 0.06 + i * 0.1, 0.015, d);
      return;
    case Icon::Tooth:
      toothShape(pen, b, d);
      return;
    case Icon::Heart:
      pen.circle(-0.17, -0.1, 0.22, b);
      pen.circle(0.17, -0.1, 0.22, b);
      // The upper corners lie about 0.215 from the centres of the lobes, just within their radius
      // of 0.22, so the outline shows no step. Change these numbers together.
      pen.poly({{-0.37, -0.02}, {0.37, -0.02}, {0.0, 0.4}}, b);
      pen.ellipse(-0.2, -0.16, 0.07, 0.05, withAlpha(kWhite, 150));
      return;
    case Icon::Trophy:
      pen.poly({{-0.28, -0.38}, {0.28, -0.38}, {0.2, 0.02}, {-0.2, 0.02}}, b);
      pen.circle(0, -0.04, 0.2, b);
      pen.ring(-0.28, -0.2, 0.14, 0.08, b);
      pen.ring(0.28, -0.2, 0.14, 0.08, b);
      pen.box(-0.05, 0.12, 0.1, 0.16, 0.0, b);
      pen.box(-0.22, 0.28, 0.44, 0.12, 0.03, d);
      canvas.fill(starPath(cx, cy - pen.r(0.18), pen.r(0.1), pen.r(0.045), 5), d);
      return;
    case Icon::Coin:
      // The coin ignores the ink and uses fixed colours, so it looks the same whatever tone the
      // caller has chosen.
      pen.circle(0, 0, 0.44, hex(0xB07A00));
      pen.circle(0, -0.02, 0.4, hex(0xF5C518));
      pen.ring(0, -0.02, 0.31, 0.26, hex(0xD49B00));
      canvas.fill(starPath(cx, cy - pen.r(0.02), pen.r(0.2), pen.r(0.09), 5), hex(0xFFF3B0));
      pen.ellipse(-0.16, -0.2, 0.1, 0.06, withAlpha(kWhite, 150));
      return;
    case Icon::Runner:
      runnerFigure(pen, b);
      return;
    case Icon::Book:
      pen.poly({{-0.42, -0.3}, {-0.02, -0.24}, {-0.02, 0.36}, {-0.42, 0.3}}, b);
      pen.poly({{0.02, -0.24}, {0.42, -0.3}, {0.42, 0.3}, {0.02, 0.36}}, b);
      for (int i = 0; i < 3; ++i) {
        // Lines drop by 0.03 towards the spine, in the same direction as the page's slanted top
        // edge. The second stroke mirrors this on the right page.
        pen.stroke(-0.32, -0.12 + i * 0.12, -0.1, -0.09 + i * 0.12, 0.018, d);
        pen.stroke(0.1, -0.09 + i * 0.12, 0.32, -0.12 + i * 0.12, 0.018, d);
      }
      return;
    case Icon::Star:
      canvas.fill(starPath(cx, cy + pen.r(0.03), pen.r(0.46), pen.r(0.2), 5), b);
      canvas.fill(starPath(cx, cy + pen.r(0.03), pen.r(0.2), pen.r(0.09), 5), d);
      return;
    case Icon::Friends:
      // The figure behind comes first, in the detail colour, so that the one in front overlaps it.
      pen.circle(-0.16, -0.16, 0.14, d);
      pen.ellipse(-0.16, 0.22, 0.24, 0.2, d);
      pen.circle(0.14, -0.1, 0.16, b);
      pen.ellipse(0.14, 0.3, 0.28, 0.22, b);
      return;
    case Icon::Plus:
      pen.stroke(-0.3, 0, 0.3, 0, 0.08, b);
      pen.stroke(0, -0.3, 0, 0.3, 0.08, b);
      return;
    case Icon::Minus:
      pen.stroke(-0.3, 0, 0.3, 0, 0.08, b);
      return;
    case Icon::Cross:
      pen.stroke(-0.24, -0.24, 0.24, 0.24, 0.08, b);
      pen.stroke(0.24, -0.24, -0.24, 0.24, 0.08, b);
      return;
    case Icon::Check:
      pen.stroke(-0.3, 0.02, -0.08, 0.24, 0.09, b);
      pen.stroke(-0.08, 0.24, 0.32, -0.24, 0.09, b);
      return;
    case Icon::Info:
      pen.circle(0, 0, 0.4, b);
      pen.circle(0, -0.2, 0.06, d);
      pen.stroke(0, -0.04, 0, 0.22, 0.055, d);
      return;
    case Icon::Doctor:
      pen.circle(0, 0, 0.42, b);
      pen.box(-0.08, -0.28, 0.16, 0.56, 0.03, d);
      pen.box(-0.28, -0.08, 0.56, 0.16, 0.03, d);
      return;
    case Icon::Share:
      pen.stroke(-0.24, 0.0, 0.22, -0.24, 0.035, b);
      pen.stroke(-0.24, 0.0, 0.22, 0.24, 0.035, b);
      pen.circle(-0.24, 0.0, 0.12, b);
      pen.circle(0.22, -0.24, 0.12, b);
      pen.circle(0.22, 0.24, 0.12, b);
      return;
    case Icon::Drop:
      // As with the pin, the flat edge hides in the circle: its corners are about 0.277 from the
      // circle's centre, inside the radius of 0.3.
      pen.poly({{-0.27, 0.06}, {0.27, 0.06}, {0.0, -0.44}}, b);
      pen.circle(0, 0.12, 0.3, b);
      pen.ellipse(-0.1, 0.08, 0.06, 0.1, withAlpha(kWhite, 170));
      return;
    case Icon::Flag:
      pen.stroke(-0.26, -0.42, -0.26, 0.44, 0.035, d);
      // The cloth begins at -0.24, while the pole reaches to -0.225, so the two overlap and no gap
      // opens between them.
      pen.poly(
          {{-0.24, -0.42}, {0.1, -0.36}, {0.4, -0.4}, {0.4, -0.02}, {0.1, 0.02}, {-0.24, -0.04}},
          b);
      canvas.fill(starPath(cx + pen.r(0.08), cy - pen.r(0.2), pen.r(0.1), pen.r(0.045), 5), kWhite);
      pen.ellipse(-0.26, 0.44, 0.14, 0.04, withAlpha(d, 140));
      return;
    case Icon::Stamp:
    case Icon::DoctorLinks:
      return;  // pictures with text of their own
  }
}

// The entry's icon picks the composition and its tone the palette. Only the stamp uses the label
// and the fonts.
Canvas paintIconPicture(const AssetEntry& entry, FontBook& fonts) {
  Canvas canvas(entry.width, entry.height);
  const Palette pal = palette(entry.tone);
  const double w = entry.width, h = entry.height;
  // Sizing by the shorter side keeps a square icon inside an oblong picture: an 80 x 100 entry
  // gives 80.
  const double side = std::min(w, h);
  switch (entry.icon) {
    case Icon::Stamp: {
      const Rgba red = withAlpha(pal.base, 235);
      canvas.fill(roundRectPath(6, 6, w - 12, h - 12, 18), red);
      canvas.fill(roundRectPath(16, 16, w - 32, h - 32, 12), withAlpha(kWhite, 235));
      canvas.fill(roundRectPath(22, 22, w - 44, h - 44, 9), red);
      drawText(canvas, fonts, entry.label,
               {.size = static_cast<int>(h * 0.42),
                .colour = kWhite,
                .shadow = withAlpha(pal.dark, 160)},
               w / 2, h / 2, w - 70);
      drawIcon(canvas, Icon::Check, w - 34, 30, 44, {kWhite, pal.dark});
      break;
    }
    case Icon::Drop:
      // One icon value serves two designs, and the file name decides between them. Renaming the
      // sendfriends entries would turn them into the plain drop below.
      if (entry.name.find("sendfriends") != std::string::npos) {
        // A water badge: the strip's mark and the friend view's send-water button.
        const Rgba ring = entry.pressed ? pal.dark : kWhite;
        // Unpressed, the white disc sticks out 4 units around the coloured one, at 52 x 52 with
        // radii 25 and 21. Pressed, both discs are dark and the rim disappears.
        canvas.fill(circlePath(w / 2, h / 2, side / 2 - 1), ring);
        canvas.fill(circlePath(w / 2, h / 2, side / 2 - 5), entry.pressed ? pal.dark : pal.base);
        drawIcon(canvas, Icon::Drop, w / 2, h / 2 + 1, side * 0.62, {kWhite, pal.dark});
      } else {
        canvas.fill(circlePath(w / 2, h / 2, side / 2 - 1), pal.light);
        drawIcon(canvas, Icon::Drop, w / 2, h / 2, side * 0.8, {pal.base, pal.dark});
      }
      break;
    case Icon::Check:
      canvas.fill(circlePath(w / 2, h / 2, side / 2 - 1), kWhite);
      canvas.fill(circlePath(w / 2, h / 2, side / 2 - 5), pal.base);
      drawIcon(canvas, Icon::Check, w / 2, h / 2, side * 0.7, {kWhite, pal.dark});
      break;
    case Icon::Tooth:
      // The face below is placed by fractions of the picture, not by the pen, so moving or
      // resizing the tooth means adjusting the eyes and mouth too.
      drawIcon(canvas, Icon::Tooth, w / 2, h * 0.46, side * 0.95, {kWhite, pal.dark});
      // A friendly face: the tooth is the campaign's mascot.
      canvas.fill(circlePath(w * 0.4, h * 0.42, side * 0.035), hex(0x333333));
      canvas.fill(circlePath(w * 0.6, h * 0.42, side * 0.035), hex(0x333333));
      // The end angles are equally far from 0 and pi, as 3.14 - 2.84 is 0.30, which keeps the
      // mouth symmetrical.
      canvas.fill(arcBandPath(w / 2, h * 0.45, side * 0.12, side * 0.08, 0.3, 2.84), hex(0xE8486A));
      break;
    default:
      // The factor 0.96 leaves a margin of 2 percent of the side around the icon's square.
      drawIcon(canvas, entry.icon, w / 2, h / 2, side * 0.96, {pal.base, pal.dark});
      break;
  }
  return canvas;
}

}  // namespace lumora::assetgen
