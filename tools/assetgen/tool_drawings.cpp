/*
 * Paints each tool look from filled shapes laid one over another, so within a drawing the order of
 * the fills decides what stays visible. drawToolLook picks the drawing and its body colour, and
 * the helpers do the painting. Positions and sizes are fractions of the side s, measured from the
 * picture's top left corner, so a drawing scales with s alone. The helpers keep no state between
 * calls.
 */
#include "tool_drawings.hpp"

#include "asset_entry.hpp"
#include "icons.hpp"

namespace lumora::assetgen {

namespace {

// Not only for bristles: changing this blue also recolours the tooth icon on the toothpaste and
// the strokes above the cool towel.
const Rgba kBristle = hex(0x7CCBF2);
const Rgba kSteel = hex(0xB0BEC5);
const Rgba kInk = hex(0x333333);

// Takes its own side s, so cup can reuse it at a smaller scale.
void toothbrush(Canvas& c, double s, Rgba body) {
  c.fill(capsulePath({s * 0.22, s * 0.8}, {s * 0.62, s * 0.36}, s * 0.055), body);
  c.fill(roundRectPath(s * 0.5, s * 0.2, s * 0.3, s * 0.16, s * 0.05), body);
  // Tufts are 0.036 wide at steps of 0.052, which leaves gaps of 0.016. The last ends at 0.52 + 4
  // * 0.052 + 0.036 = 0.764, inside the head's right edge at 0.8. They reach down to 0.22, so they
  // overlap the head's top at 0.2.
  for (int i = 0; i < 5; ++i)
    c.fill(roundRectPath(s * (0.52 + i * 0.052), s * 0.1, s * 0.036, s * 0.12, s * 0.012),
           kBristle);
}

void toothpaste(Canvas& c, double s, Rgba body) {
  c.fill(polygonPath(
             {{s * 0.22, s * 0.2}, {s * 0.78, s * 0.2}, {s * 0.62, s * 0.7}, {s * 0.38, s * 0.7}}),
         body);
  c.fill(rectPath(s * 0.2, s * 0.17, s * 0.6, s * 0.06), darker(body, 0.25));
  // The label narrows with the tube: at height 0.34 the tube's left edge is at about 0.265 and the
  // label starts at 0.27; at 0.5 they are at 0.316 and 0.32. Reshaping the tube means moving these
  // corners too.
  c.fill(
      polygonPath(
          {{s * 0.27, s * 0.34}, {s * 0.73, s * 0.34}, {s * 0.68, s * 0.5}, {s * 0.32, s * 0.5}}),
      kWhite);
  drawIcon(c, Icon::Tooth, s * 0.5, s * 0.42, s * 0.12, {kBristle, hex(0x2F86B5)});
  c.fill(roundRectPath(s * 0.41, s * 0.7, s * 0.18, s * 0.14, s * 0.03), darker(body, 0.3));
}

void floss(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.26, s * 0.3, s * 0.48, s * 0.44, s * 0.12), body);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.12), kWhite);
  c.fill(capsulePath({s * 0.5, s * 0.3}, {s * 0.62, s * 0.12}, s * 0.012), kWhite);
}

void mouthwash(Canvas& c, double s, Rgba body) {
  // The bottle is slightly see-through, so the card behind it tints the liquid. The cap painted
  // next ends at 0.3 and overlaps the bottle's top at 0.28, which leaves no gap.
  c.fill(roundRectPath(s * 0.3, s * 0.28, s * 0.4, s * 0.56, s * 0.08), withAlpha(body, 210));
  c.fill(roundRectPath(s * 0.38, s * 0.14, s * 0.24, s * 0.16, s * 0.03), hex(0xECEFF1));
  c.fill(rectPath(s * 0.3, s * 0.46, s * 0.4, s * 0.14), kWhite);
  drawIcon(c, Icon::Plus, s * 0.5, s * 0.53, s * 0.12, {body, body});
}

void cup(Canvas& c, double s, Rgba body) {
  // The handle is a ring centred on the rim's right corner; it goes first so that the body covers
  // its inner side and only the outer part shows.
  c.fill(ringPath(s * 0.7, s * 0.5, s * 0.12, s * 0.07), body);
  c.fill(polygonPath(
             {{s * 0.26, s * 0.24}, {s * 0.7, s * 0.24}, {s * 0.64, s * 0.8}, {s * 0.32, s * 0.8}}),
         body);
  c.fill(polygonPath(
             {{s * 0.3, s * 0.4}, {s * 0.66, s * 0.4}, {s * 0.63, s * 0.74}, {s * 0.33, s * 0.74}}),
         withAlpha(kWhite, 110));
  // Shrinking the side also pulls the brush towards the top left corner, since its coordinates
  // start there. Its head lands between 0.2 * 0.55 = 0.11 and 0.198 of s, above the cup's rim at
  // 0.24.
  toothbrush(c, s * 0.55, hex(0xE8486A));
}

void mirror(Canvas& c, double s, Rgba body) {
  c.fill(capsulePath({s * 0.5, s * 0.58}, {s * 0.5, s * 0.86}, s * 0.05), body);
  c.fill(circlePath(s * 0.5, s * 0.38, s * 0.26), body);
  // The gradient spans just the glass: centre 0.38 plus and minus radius 0.2 gives 0.18 to 0.58.
  // Moving or resizing the glass means changing these stops as well.
  c.fill(circlePath(s * 0.5, s * 0.38, s * 0.2),
         Paint::vertical(s * 0.18, hex(0xE8F8FF), s * 0.58, hex(0x7CCBF2)));
  c.fill(capsulePath({s * 0.4, s * 0.3}, {s * 0.48, s * 0.24}, s * 0.02), withAlpha(kWhite, 220));
}

void tongueScraper(Canvas& c, double s, Rgba body) {
  // A loop of steel over two handles.
  c.fill(arcBandPath(s * 0.5, s * 0.46, s * 0.3, s * 0.22, 3.14159, 6.28318), kSteel);
  // The handles stand at 0.24 and 0.76, which is 0.26 either side of the centre and so midway
  // between the band's radii of 0.22 and 0.3. They start at the arc's centre height, where its
  // ends come down.
  c.fill(capsulePath({s * 0.24, s * 0.46}, {s * 0.24, s * 0.84}, s * 0.045), body);
  c.fill(capsulePath({s * 0.76, s * 0.46}, {s * 0.76, s * 0.84}, s * 0.045), body);
}

void interdentalBrush(Canvas& c, double s, Rgba body) {
  c.fill(capsulePath({s * 0.24, s * 0.82}, {s * 0.5, s * 0.46}, s * 0.06), body);
  c.fill(capsulePath({s * 0.5, s * 0.46}, {s * 0.72, s * 0.18}, s * 0.012), kSteel);
  for (int i = 0; i < 6; ++i) {
    // t is the share of the way along the wire, from 0.1 to 0.1 + 5 * 0.14 = 0.8, so both ends
    // stay bare. The factors 0.22 and -0.28 are the wire's run from (0.5, 0.46) to (0.72, 0.18)
    // and must follow it if it moves.
    const double t = 0.1 + i * 0.14;
    const Point p{s * (0.5 + 0.22 * t), s * (0.46 - 0.28 * t)};
    // The offset (0.05, 0.03) is nearly at right angles to the wire, so each bristle crosses it.
    c.fill(
        capsulePath({p.x - s * 0.05, p.y - s * 0.03}, {p.x + s * 0.05, p.y + s * 0.03}, s * 0.012),
        kBristle);
  }
}

void electricBrush(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.4, s * 0.36, s * 0.2, s * 0.5, s * 0.08), body);
  c.fill(capsulePath({s * 0.5, s * 0.36}, {s * 0.5, s * 0.16}, s * 0.035), kWhite);
  // Painted after the neck to cover its upper end, which reaches 0.16 while the head spans 0.08 to
  // 0.2.
  c.fill(roundRectPath(s * 0.43, s * 0.08, s * 0.14, s * 0.12, s * 0.04), kBristle);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.04), kWhite);
  c.fill(polygonPath({{s * 0.74, s * 0.3},
                      {s * 0.66, s * 0.46},
                      {s * 0.73, s * 0.46},
                      {s * 0.68, s * 0.6},
                      {s * 0.8, s * 0.42},
                      {s * 0.73, s * 0.42}}),
         hex(0xF2C12E));
}

void shoe(Canvas& c, double s, Rgba body) {
  c.fill(polygonPath({{s * 0.16, s * 0.44},
                      {s * 0.4, s * 0.36},
                      {s * 0.58, s * 0.5},
                      {s * 0.84, s * 0.58},
                      {s * 0.84, s * 0.7},
                      {s * 0.16, s * 0.7}}),
         body);
  // The sole spans 0.66 to 0.74 and hides the upper's lower edge at 0.7, so it has to come after
  // the upper.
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

void sunHat(Canvas& c, double s, Rgba body) {
  c.fill(ellipsePath(s * 0.5, s * 0.62, s * 0.38, s * 0.1), darker(body, 0.15));
  // The ellipse is widest at height 0.5, from 0.3 to 0.7, and the rectangle below has the same
  // width, so the crown's sides run straight down to the brim.
  c.fill(ellipsePath(s * 0.5, s * 0.5, s * 0.2, s * 0.18), body);
  c.fill(rectPath(s * 0.3, s * 0.5, s * 0.4, s * 0.12), body);
  c.fill(rectPath(s * 0.3, s * 0.52, s * 0.4, s * 0.06), hex(0xE8486A));
  drawIcon(c, Icon::Star, s * 0.78, s * 0.24, s * 0.18, {hex(0xF7902B), hex(0xB2520B)});
}

void coolTowel(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.2, s * 0.3, s * 0.6, s * 0.44, s * 0.06), body);
  // Stripes start at 0.38, 0.5 and 0.62; the last ends at 0.65, within the towel's lower edge at
  // 0.74.
  for (int i = 0; i < 3; ++i)
    c.fill(rectPath(s * 0.2, s * (0.38 + i * 0.12), s * 0.6, s * 0.03), withAlpha(kWhite, 170));
  for (int i = 0; i < 3; ++i)
    c.fill(
        capsulePath({s * (0.34 + i * 0.16), s * 0.16}, {s * (0.32 + i * 0.16), s * 0.24}, s * 0.02),
        kBristle);
}

void headband(Canvas& c, double s, Rgba body) {
  // A sweatband seen from the front, its ties hanging at the side.
  c.fill(ringPath(s * 0.46, s * 0.5, s * 0.3, s * 0.2), darker(body, 0.25));
  c.fill(roundRectPath(s * 0.14, s * 0.36, s * 0.64, s * 0.2, s * 0.06), body);
  c.fill(rectPath(s * 0.14, s * 0.44, s * 0.64, s * 0.03), kWhite);
  // Both ties start at 0.76, just inside the band's right edge at 0.78, so they join it without a
  // gap.
  c.fill(polygonPath({{s * 0.76, s * 0.44}, {s * 0.9, s * 0.7}, {s * 0.82, s * 0.74}}), body);
  c.fill(polygonPath({{s * 0.76, s * 0.46}, {s * 0.72, s * 0.78}, {s * 0.64, s * 0.76}}), body);
}

void stopwatch(Canvas& c, double s, Rgba body) {
  c.fill(roundRectPath(s * 0.44, s * 0.12, s * 0.12, s * 0.1, s * 0.02), body);
  // The case's top is 0.52 - 0.3 = 0.22, where the button above ends, and the white face leaves a
  // rim of 0.06.
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.3), body);
  c.fill(circlePath(s * 0.5, s * 0.52, s * 0.24), kWhite);
  c.fill(capsulePath({s * 0.5, s * 0.52}, {s * 0.6, s * 0.38}, s * 0.02), kInk);
}

}  // namespace

// The switch names every look and has no default, so a compiler that warns about unhandled
// enumerators can point out a new one. A value outside the enum draws nothing.
void drawToolLook(Canvas& c, double s, ToolLook look) {
  switch (look) {
    case ToolLook::Toothbrush:
      return toothbrush(c, s, hex(0x2E9BE6));
    case ToolLook::Toothpaste:
      return toothpaste(c, s, hex(0xE8486A));
    case ToolLook::Floss:
      return floss(c, s, hex(0x4DB33D));
    case ToolLook::Mouthwash:
      return mouthwash(c, s, hex(0x1FB5A4));
    case ToolLook::Cup:
      return cup(c, s, hex(0x9B4DCA));
    case ToolLook::Mirror:
      return mirror(c, s, hex(0xF7902B));
    case ToolLook::TongueScraper:
      return tongueScraper(c, s, hex(0xE8486A));
    case ToolLook::InterdentalBrush:
      return interdentalBrush(c, s, hex(0x34408F));
    case ToolLook::ElectricBrush:
      return electricBrush(c, s, hex(0x2E9BE6));
    case ToolLook::RunningShoes:
      return shoe(c, s, hex(0xE8486A));
    case ToolLook::SaltDrink:
      return can(c, s, hex(0x2E9BE6));
    case ToolLook::SunHat:
      return sunHat(c, s, hex(0xF2C12E));
    case ToolLook::CoolTowel:
      return coolTowel(c, s, hex(0x7CCBF2));
    case ToolLook::WaterBottle:
      // This look has no helper of its own; the shared bottle icon is centred in the picture
      // instead.
      return drawIcon(c, Icon::Bottle, s / 2, s * 0.5, s * 0.66, {hex(0x2E9BE6), hex(0x155C96)});
    case ToolLook::Headband:
      return headband(c, s, hex(0x4DB33D));
    case ToolLook::Stopwatch:
      return stopwatch(c, s, hex(0x9B4DCA));
  }
}

}  // namespace lumora::assetgen
