/*
 * Layers a shadow, a rim and a pale panel into a card, then adds either a tool's drawing or a
 * faint icon with a number badge.
 */
#include "tool_pictures.hpp"

#include <string>

#include "icons.hpp"
#include "tool_catalogue.hpp"
#include "tool_drawings.hpp"

namespace lumora::assetgen {

Canvas paintToolPicture(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const double s = e.width;
  const Palette rim = palette(e.variant == 1 ? Tone::Sky : Tone::Sunrise);
  c.fill(roundRectPath(4, 6, s - 8, s - 8, s * 0.16), withAlpha(rim.dark, 120));
  c.fill(roundRectPath(4, 2, s - 8, s - 8, s * 0.16), rim.base);
  c.fill(roundRectPath(10, 8, s - 20, s - 20, s * 0.12), Paint::vertical(8, kWhite, s, rim.light));
  // Without a label the number is only a place, which may equal another tool's id: "10_1" has no
  // tool, yet id 10 is a drink of kind 2.
  const CatalogueTool* tool = e.label.empty() ? nullptr : catalogueTool(e.number);
  if (tool) {
    drawToolLook(c, s, tool->look);
    return c;
  }
  drawIcon(c, e.variant == 1 ? Icon::Tooth : Icon::Star, s / 2, s * 0.5, s * 0.5,
           {withAlpha(rim.base, 120), withAlpha(rim.dark, 120)});
  c.fill(circlePath(s - 30, s - 32, 18), rim.dark);
  drawText(c, fonts, std::to_string(e.number), {.size = 22, .colour = kWhite}, s - 30, s - 32, 30);
  return c;
}

}  // namespace lumora::assetgen
