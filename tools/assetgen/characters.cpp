/*
 * Paints a runner at two sizes from the same design, taking the outfit from the entry's number,
 * which must be one that characterLook accepts. Both painters compute a transform that stands the
 * figure on its shadow, then draw the body before the head.
 */
#include "characters.hpp"

#include <string>

#include "character_looks.hpp"
#include "runner_figure.hpp"

namespace lumora::assetgen {

Canvas paintCharacter(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const CharacterLook look = characterLook(e.number);
  const double w = e.width, h = e.height;
  c.fill(circlePath(w / 2, h * 0.5, w * 0.46), withAlpha(lighter(look.shirt, 0.55), 200));
  c.fill(ellipsePath(w / 2, h - 78, w * 0.3, 16), withAlpha(kBlack, 60));
  // Fits the design from y = -45 down to kFigureGround between y = 20 and h - 78, which leaves
  // room below for the name plate.
  const double scale = (h - 98) / (kFigureGround + 45);
  const Transform place{scale, w / 2, h - 78 - kFigureGround * scale};
  drawRunner(c, fonts, look, e.number, 0.2, place);
  drawHead(c, look, place);
  c.fill(roundRectPath(w / 2 - 110, h - 56, 220, 50, 25), darker(look.shirt, 0.2));
  drawText(c, fonts, "นักวิ่ง " + std::to_string(e.number), {.size = 30, .colour = kWhite}, w / 2,
           h - 31, 200);
  return c;
}

Canvas paintMiniCharacter(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const CharacterLook look = characterLook(e.number);
  const double w = e.width, h = e.height;
  // The same fit with margins of only 2 at top and bottom, as there is no plate.
  const double scale = (h - 4) / (kFigureGround + 45);
  const Transform place{scale, w / 2, h - 2 - kFigureGround * scale};
  c.fill(ellipsePath(w / 2, h - 3, w * 0.3, 3), withAlpha(kBlack, 70));
  drawRunner(c, fonts, look, e.number, 0.25, place);
  drawHead(c, look, place);
  return c;
}

}  // namespace lumora::assetgen
