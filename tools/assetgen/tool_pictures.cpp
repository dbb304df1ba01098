#include "tool_pictures.hpp"

#include <string>

#include "icons.hpp"

namespace lumora::assetgen {

namespace {

void toothbrush(Canvas& c, double s, Rgba body) {
  c.fill(capsulePath({s * 0.22, s * 0.8}, {s * 0.62, s * 0.36}, s * 0.055), body);
  c.fill(roundRectPath(s * 0.5, s * 0.2, s * 0.3, s * 0.16, s * 0.05), body);
  for (int i = 0; i < 5; ++i)
    c.fill(roundRectPath(s * (0.52 + i * 0.052), s * 0.1, s * 0.036, s * 0.12, s * 0.012),
           hex(0x7CCBF2));
}

void toothpaste(Canvas& c, double s, Rgba body) {
  c.fill(polygonPath(
             {{s * 0.22, s * 0.2}, {s * 0.78, s * 0.2}, {s * 0.62, s * 0.7}, {s * 0.38, s * 0.7}}),
         body);
  c.fill(rectPath(s * 0.2, s * 0.17, s * 0.6, s * 0.06), darker(body, 0.25));
  c.fill(
      polygonPath(
          {{s * 0.27, s * 0.34}, {s * 0.73, s * 0.34}, {s * 0.68, s * 0.5}, {s * 0.32, s * 0.5}}),
      kWhite);
  drawIcon(c, Icon::Tooth, s * 0.5, s * 0.42, s * 0.12, {hex(0x7CCBF2), hex(0x2F86B5)});
  c.fill(roundRectPath(s * 0.41, s * 0.7, s * 0.18, s * 0.14, s * 0.03), darker(body, 0.3));
}

void floss(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.26, s * 0.3, s * 0.48, s * 0.44, s * 0.12), body);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.12), kWhite);
  c.fill(capsulePath({s * 0.5, s * 0.3}, {s * 0.62, s * 0.12}, s * 0.012), kWhite);
}

void mouthwash(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.3, s * 0.28, s * 0.4, s * 0.56, s * 0.08), withAlpha(body, 210));
  c.fill(roundRectPath(s * 0.38, s * 0.14, s * 0.24, s * 0.16, s * 0.03), hex(0xECEFF1));
  c.fill(rectPath(s * 0.3, s * 0.46, s * 0.4, s * 0.14), kWhite);
  drawIcon(c, Icon::Plus, s * 0.5, s * 0.53, s * 0.12, {body, body});
}

void shoe(Canvas& c, double s, Rgba body) {
  c.fill(polygonPath({{s * 0.16, s * 0.44},
                      {s * 0.4, s * 0.36},
                      {s * 0.58, s * 0.5},
                      {s * 0.84, s * 0.58},
                      {s * 0.84, s * 0.7},
                      {s * 0.16, s * 0.7}}),
         body);
  c.fill(rectPath(s * 0.16, s * 0.66, s * 0.68, s * 0.08), kWhite);
  for (int i = 0; i < 3; ++i)
    c.fill(capsulePath({s * (0.36 + i * 0.06), s * 0.42}, {s * (0.42 + i * 0.06), s * 0.48},
                       s * 0.012),
           kWhite);
}

void can(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.32, s * 0.18, s * 0.36, s * 0.64, s * 0.06), body);
  c.fill(ellipsePath(s * 0.5, s * 0.2, s * 0.17, s * 0.04), hex(0xCFD8DC));
  c.fill(polygonPath({{s * 0.52, s * 0.3},
                      {s * 0.4, s * 0.52},
                      {s * 0.5, s * 0.52},
                      {s * 0.46, s * 0.72},
                      {s * 0.6, s * 0.46},
                      {s * 0.5, s * 0.46}}),
         hex(0xFFEB3B));
}

void stopwatch(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.44, s * 0.12, s * 0.12, s * 0.1, s * 0.02), body);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.3), body);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.24), kWhite);
  c.fill(capsulePath({s * 0.5, s * 0.52}, {s * 0.6, s * 0.38}, s * 0.02), hex(0x333333));
}

void bolt(Canvas& c, double s, Rgba body) {
  c.fill(polygonPath({{s * 0.58, s * 0.1},
                      {s * 0.26, s * 0.56},
                      {s * 0.48, s * 0.56},
                      {s * 0.4, s * 0.9},
                      {s * 0.76, s * 0.42},
                      {s * 0.54, s * 0.42}}),
         body);
}

}  // namespace

Canvas paintToolPicture(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const double s = e.width;
  const int n = e.number;
  const Tone tones[] = {Tone::Water,   Tone::Rose, Tone::Leaf, Tone::Berry,
                        Tone::Sunrise, Tone::Sea,  Tone::Gold, Tone::Sky};
  const Palette pal = palette(tones[n % 8]);
  const Palette rim = palette(e.variant == 1   ? Tone::Sky
                              : e.variant == 2 ? Tone::Sunrise
                                               : Tone::Berry);
  c.fill(roundRectPath(4, 6, s - 8, s - 8, s * 0.16), withAlpha(rim.dark, 120));
  c.fill(roundRectPath(4, 2, s - 8, s - 8, s * 0.16), rim.base);
  c.fill(roundRectPath(10, 8, s - 20, s - 20, s * 0.12), Paint::vertical(8, kWhite, s, rim.light));
  const int design = (n - 1) % 5;
  if (e.variant == 1) {
    switch (design) {
      case 0:
        toothbrush(c, s, pal.base);
        break;
      case 1:
        toothpaste(c, s, pal.base);
        break;
      case 2:
        floss(c, s, pal.base);
        break;
      case 3:
        mouthwash(c, s, pal.base);
        break;
      default:
        drawIcon(c, Icon::Tooth, s / 2, s * 0.5, s * 0.62, {kWhite, pal.dark});
        break;
    }
  } else if (e.variant == 2) {
    switch (design) {
      case 0:
        drawIcon(c, Icon::Bottle, s / 2, s * 0.5, s * 0.66, {pal.base, pal.dark});
        break;
      case 1:
        shoe(c, s, pal.base);
        break;
      case 2:
        can(c, s, pal.base);
        break;
      case 3:
        stopwatch(c, s, pal.base);
        break;
      default:
        drawIcon(c, Icon::Heart, s / 2, s * 0.5, s * 0.6, {pal.base, pal.dark});
        break;
    }
  } else {
    switch (design) {
      case 0:
        drawIcon(c, Icon::Star, s / 2, s * 0.5, s * 0.66, {hex(0xF2C12E), pal.dark});
        break;
      case 1:
        bolt(c, s, hex(0xF7A22B));
        break;
      case 2:
        drawIcon(c, Icon::Gift, s / 2, s * 0.5, s * 0.6, {pal.base, pal.dark});
        break;
      case 3:
        drawIcon(c, Icon::Trophy, s / 2, s * 0.5, s * 0.62, {hex(0xF2C12E), pal.dark});
        break;
      default:
        drawIcon(c, Icon::Runner, s / 2, s * 0.5, s * 0.64, {pal.base, pal.dark});
        break;
    }
  }
  c.fill(circlePath(s - 30, s - 32, 18), rim.dark);
  drawText(c, fonts, std::to_string(n), {.size = 22, .colour = kWhite}, s - 30, s - 32, 30);
  return c;
}

}  // namespace lumora::assetgen
