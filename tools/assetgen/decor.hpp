#pragma once

#include <string_view>

#include "canvas.hpp"
#include "palette.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// Furniture shared by screen and panel backgrounds.

// A ribbon across the picture carrying a screen's or panel's name, centred on y.
void drawBanner(Canvas& canvas, FontBook& fonts, std::string_view title, const Palette& pal,
                double y, double width);
// Soft translucent circles scattered from a seed, for texture without noise.
void drawBokeh(Canvas& canvas, Rgba colour, int count, unsigned seed);
// A raised rounded card with a shadow.
void drawCard(Canvas& canvas, double x, double y, double w, double h, const Palette& pal);
// A sunken slot where the game puts a picture or an input.
void drawSlot(Canvas& canvas, double x, double y, double w, double h, const Palette& pal);

}  // namespace lumora::assetgen
