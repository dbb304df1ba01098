/*
 * Draws a runner without a head, or a cartoon head, from simple shapes laid out in design units,
 * with y growing downward. For the runner, the phase becomes a sine that sets leg lift, arm swing
 * and body bob; the pose functions turn these into joints, and the drawing functions paint them
 * through a Painter, which maps shapes onto the canvas. Later shapes cover earlier ones, so the
 * order of the calls in drawRunner decides what lies in front.
 */
#include "runner_figure.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace lumora::assetgen {

namespace {

struct Leg {
  Point hip, knee, foot;
  // Kept with the joints because drawLeg picks the skin tone, the thigh's width and the look of
  // the shoe by it.
  double lift;
};

struct Arm {
  Point shoulder, elbow, hand;
};

Point lerp(Point a, Point b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// side: -1 for the figure's right (viewer's left), +1 for its left.
Leg legPose(double side, double lift, double bob) {
  const Point hip{side * 8, 58 + bob};
  // Only the hip takes the bob; the foot is measured from the ground line, so a standing foot
  // stays planted while the body rises. At lift 0 it is at y = 100 - 3 = 97, at lift 1 at 67.
  const Point foot{side * (7 - 2 * lift), kFigureGround - 3 - 30 * lift};
  // The knee comes forward and up as the leg lifts, and out to the side a little.
  const Point kneeDown{side * 9, (hip.y + foot.y) / 2};
  const Point kneeUp{side * (13), hip.y + 12};
  return {hip, lerp(kneeDown, kneeUp, lift), foot, lift};
}

// swing: 1 with the hand forward and high, -1 with it back by the hip.
Arm armPose(double side, double swing, double bob) {
  const double t = (swing + 1) / 2;
  const Point shoulder{side * 17, 16 + bob};
  const Point elbow = lerp({side * 25, 36 + bob}, {side * 22, 31 + bob}, t);
  const Point hand = lerp({side * 25, 52 + bob}, {side * 7, 24 + bob}, t);
  return {shoulder, elbow, hand};
}

class Painter {
 public:
  Painter(Canvas& c, const Transform& t) : c_(c), t_(t) {}

  void limb(Point a, Point b, double half, Rgba colour) const {
    c_.fill(transformed(capsulePath(a, b, half), t_), colour);
  }
  void shape(const Path& p, Rgba colour) const { c_.fill(transformed(p, t_), colour); }
  void poly(Contour points, Rgba colour) const { shape(polygonPath(std::move(points)), colour); }

 private:
  Canvas& c_;
  // Held by reference, so the transform must outlive the painter.
  const Transform& t_;
};

void drawLeg(const Painter& p, const Leg& leg, const CharacterLook& look) {
  const Rgba skin = leg.lift > 0.05 ? look.skin : darker(look.skin, 0.06);
  p.limb(leg.hip, leg.knee, 6.5 + 1.5 * leg.lift, skin);
  p.limb(leg.knee, leg.foot, 5.5, skin);
  p.limb({leg.foot.x, leg.foot.y - 7}, {leg.foot.x, leg.foot.y - 2}, 5.8, kWhite);  // sock
  if (leg.lift > 0.3) {
    // A lifted foot shows its sole.
    p.shape(ellipsePath(leg.foot.x, leg.foot.y + 1, 7, 5.5), look.shoes);
    p.shape(ellipsePath(leg.foot.x, leg.foot.y + 2, 5, 3.5), darker(look.shoes, 0.35));
  } else {
    p.shape(ellipsePath(leg.foot.x, leg.foot.y, 9.2, 5.7), darker(look.shoes, 0.45));
    p.shape(ellipsePath(leg.foot.x, leg.foot.y - 0.4, 8.3, 4.8), look.shoes);
    p.shape(rectPath(leg.foot.x - 8.5, leg.foot.y + 1.5, 17, 2), hex(0xECECEC));
  }
}

void drawArm(const Painter& p, const Arm& arm, const CharacterLook& look) {
  p.limb(arm.shoulder, arm.elbow, 4.6, look.skin);
  p.limb(arm.elbow, arm.hand, 4.2, look.skin);
  p.shape(circlePath(arm.hand.x, arm.hand.y, 4.8), darker(look.skin, 0.08));
  // Painted last and wider than the arm, so the sleeve covers the first 45% of the way to the
  // elbow.
  if (!look.sleeveless) p.limb(arm.shoulder, lerp(arm.shoulder, arm.elbow, 0.45), 5.6, look.shirt);
}

}  // namespace

void drawRunner(Canvas& canvas, FontBook& fonts, const CharacterLook& look, int number,
                double phase, const Transform& place, double neckTop) {
  const Painter p(canvas, place);
  const double a = 2 * std::numbers::pi * phase;
  const double liftLeft = std::max(0.0, std::sin(a));
  const double liftRight = std::max(0.0, -std::sin(a));
  // The body rises twice per cycle, once for each step: at phase 0.25 and 0.75 it is 3.5 units
  // higher, which is negative here.
  const double bob = -3.5 * std::fabs(std::sin(a));
  const double w = look.build;
  const Leg right = legPose(-1, liftRight, bob), left = legPose(1, liftLeft, bob);
  const Leg& standing = liftLeft > liftRight ? right : left;
  const Leg& lifted = liftLeft > liftRight ? left : right;
  // Arms swing against the legs: the right hand comes forward as the left knee rises.
  const Arm rightArm = armPose(-1, std::sin(a), bob), leftArm = armPose(1, -std::sin(a), bob);
  const Arm& backArm = std::sin(a) > 0 ? leftArm : rightArm;
  const Arm& frontArm = std::sin(a) > 0 ? rightArm : leftArm;

  // The standing leg and the back arm go behind the body; the lifted leg is painted over the
  // shorts but under the shirt, and the front arm over all of it.
  drawLeg(p, standing, look);
  drawArm(p, backArm, look);
  const Rgba neck = darker(look.skin, 0.05);
  if (neckTop < bob) {
    // With neckTop -20 and bob -3.5 the neck is 28.5 high and ends at y = 8.5, below the shirt's
    // upper edge at 5.5, so no gap shows.
    p.shape(rectPath(-5, neckTop, 10, 12 + bob - neckTop), neck);
  } else {
    p.limb({0, bob}, {0, 12 + bob}, 5, neck);
  }
  if (look.skirt) {
    p.poly({{-15 * w, 46 + bob}, {15 * w, 46 + bob}, {22 * w, 66 + bob}, {-22 * w, 66 + bob}},
           look.shorts);
  } else {
    p.poly({{-15 * w, 46 + bob},
            {15 * w, 46 + bob},
            {17 * w, 64 + bob},
            {2, 64 + bob},
            {0, 58 + bob},
            {-2, 64 + bob},
            {-17 * w, 64 + bob}},
           look.shorts);
  }
  drawLeg(p, lifted, look);
  const Rgba shirtDark = darker(look.shirt, 0.25);
  p.shape(roundRectPath(-18 * w, 9 + bob, 36 * w, 41, 9), shirtDark);
  p.shape(roundRectPath(-16.5 * w, 10 + bob, 33 * w, 38.5, 8), look.shirt);
  if (look.sleeveless) {
    p.shape(circlePath(-17 * w, 15 + bob, 5), look.skin);
    p.shape(circlePath(17 * w, 15 + bob, 5), look.skin);
  }
  p.shape(ellipsePath(0, 10 + bob, 6.5, 3.5), darker(look.skin, 0.12));  // collar opening
  p.shape(rectPath(-16.5 * w, 41 + bob, 33 * w, 3), withAlpha(kWhite, 150));
  // Text is placed in canvas pixels, so the badge is mapped by hand and filled without the
  // Painter, which would transform it a second time.
  const Point badge = place.apply({0, 27 + bob});
  const double badgeR = 9.5 * place.scale;
  canvas.fill(circlePath(badge.x, badge.y, badgeR), withAlpha(kWhite, 235));
  drawText(canvas, fonts, std::to_string(number),
           {.size = static_cast<int>(badgeR * 1.45), .colour = shirtDark}, badge.x, badge.y,
           badgeR * 1.8);
  drawArm(p, frontArm, look);
}

// The head's lowest point is y = -20 + 23 = 3, just under the neck's top at 0, so it overlaps the
// neck when painted after the runner.
void drawHead(Canvas& canvas, const CharacterLook& look, const Transform& place) {
  const Painter p(canvas, place);
  p.shape(circlePath(0, -20, 23), darker(look.skin, 0.1));
  p.shape(circlePath(0, -20, 21.5), look.skin);
  p.shape(arcBandPath(0, -20, 23.5, 12, std::numbers::pi * 1.02, std::numbers::pi * 1.98),
          look.hair);
  p.shape(ellipsePath(0, -37, 20, 8), look.hair);
  p.shape(ellipsePath(-8, -20, 2.6, 3.4), hex(0x222222));
  p.shape(ellipsePath(8, -20, 2.6, 3.4), hex(0x222222));
  p.shape(circlePath(-13, -12, 3.5), hex(0xFF8A80, 140));
  p.shape(circlePath(13, -12, 3.5), hex(0xFF8A80, 140));
  p.shape(arcBandPath(0, -14, 8, 5.5, 0.35, 2.8), hex(0xB23A48));
}

}  // namespace lumora::assetgen
