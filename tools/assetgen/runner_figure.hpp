#pragma once

#include "canvas.hpp"
#include "character_looks.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// Design units of the running figure: the neck's top is at y = 0, the soles touch y = 100,
// and the body is centred on x = 0 and stays within x = -34 .. 34. There is no head: on the
// run screen the player's face picture bobs above the neck.
inline constexpr double kFigureHalfWidth = 34;
inline constexpr double kFigureGround = 100;

// Draws the figure at `phase` of its run cycle (0 .. 1), mapped by `place`. The neck reaches up
// to `neckTop` (design units, 0 or above it), cut square there, so that it meets a face drawn
// over it rather than ending in a stump.
void drawRunner(Canvas& canvas, FontBook& fonts, const CharacterLook& look, int number,
                double phase, const Transform& place, double neckTop = 0);

// A cartoon head for pictures shown without a face photo, sitting on the neck.
void drawHead(Canvas& canvas, const CharacterLook& look, const Transform& place);

}  // namespace lumora::assetgen
