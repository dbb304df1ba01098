#pragma once

#include "canvas.hpp"
#include "tool_catalogue.hpp"

namespace lumora::assetgen {

// Draws the tool itself into a square picture of side s, leaving a margin for its card.
void drawToolLook(Canvas& c, double s, ToolLook look);

}  // namespace lumora::assetgen
