#pragma once

#include <SDL.h>

#include <vector>

#include "canvas.hpp"

namespace lumora::assetgen {

// The first row of a picture that holds a pixel that is not fully transparent; the height
// when there is none. Rows above it are what trimming cuts away.
int firstVisibleRow(const Canvas& frame);

struct PackSize {
  int width;
  int height;
};

// Places frames in rows, tallest first (ties in frame order), `spacing` apart and `border`
// from the sheet's edges. Returns each frame's top-left corner in the input order; throws
// when they do not fit.
std::vector<SDL_Point> packInRows(const std::vector<PackSize>& sizes, int sheetWidth,
                                  int sheetHeight, int border, int spacing);

}  // namespace lumora::assetgen
