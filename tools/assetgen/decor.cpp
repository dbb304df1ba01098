/*
 * Draws the banners, cards, slots and background circles that decorate larger pictures, straight
 * onto the caller's canvas. Depth comes from stacking translucent and opaque shapes, so the order
 * of the fills decides what shows.
 */
#include "decor.hpp"

#include <random>

namespace lumora::assetgen {

void drawBanner(Canvas& canvas, FontBook& fonts, std::string_view title, const Palette& pal,
                double y, double width) {
  const double cx = canvas.width() / 2.0;
  const double h = 84;
  const double x = cx - width / 2;
  // Folded ribbon ends behind the band.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? x - 34 : x + width + 34;
    // The ribbon end reaches 10 under the band, which is painted later and hides the join.
    const double ix = side < 0 ? x + 10 : x + width - 10;
    canvas.fill(polygonPath({{ix, y - h / 2 + 14},
                             {ex, y - h / 2 + 14},
                             {ex + side * -18, y + 7},
                             {ex, y + h / 2 + 14},
                             {ix, y + h / 2 + 14}}),
                pal.dark);
  }
  canvas.fill(roundRectPath(x, y - h / 2 + 4, width, h, 14), withAlpha(kBlack, 60));
  canvas.fill(roundRectPath(x, y - h / 2, width, h, 14),
              Paint::vertical(y - h / 2, lighter(pal.base, 0.2), y + h / 2, pal.base));
  canvas.fill(roundRectPath(x + 8, y - h / 2 + 6, width - 16, 4, 2), withAlpha(kWhite, 120));
  drawText(canvas, fonts, title,
           {.size = 46, .colour = pal.ink, .outline = withAlpha(pal.dark, 220), .outlineWidth = 3},
           cx, y, width - 40);
}

void drawBokeh(Canvas& canvas, Rgba colour, int count, unsigned seed) {
  // The generator is local and seeded by the caller, so repeated calls in one build give the same
  // pattern.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> xs(0, canvas.width()), ys(0, canvas.height()), rs(20, 110);
  for (int i = 0; i < count; ++i) {
    const double r = rs(rng);
    // The alpha cycles through 18, 25, 32 and 39, so overlapping circles differ slightly in
    // strength.
    canvas.fill(circlePath(xs(rng), ys(rng), r),
                withAlpha(colour, static_cast<std::uint8_t>(18 + (i * 7) % 28)));
  }
}

void drawCard(Canvas& canvas, double x, double y, double w, double h, const Palette& pal) {
  canvas.fill(roundRectPath(x + 4, y + 10, w, h, 40), withAlpha(kBlack, 80));
  canvas.fill(roundRectPath(x, y, w, h, 40), pal.dark);
  // The inset of 8 leaves the dark layer visible as a frame around the face.
  canvas.fill(roundRectPath(x + 8, y + 8, w - 16, h - 16, 34),
              Paint::vertical(y, kWhite, y + h, pal.light));
}

void drawSlot(Canvas& canvas, double x, double y, double w, double h, const Palette& pal) {
  canvas.fill(roundRectPath(x, y, w, h, 18), withAlpha(pal.dark, 70));
  // The pale inside starts 5 below the top but stops 3 short of the bottom, and the thicker dark
  // edge above makes the slot look sunken.
  canvas.fill(roundRectPath(x + 3, y + 5, w - 6, h - 8, 15), withAlpha(kWhite, 210));
}

}  // namespace lumora::assetgen
