/*
 * Finds how much of a frame's top can be trimmed and places frames of known size in rows on a
 * sheet of fixed size. Sorting works on indices, so the sizes stay untouched and each place
 * returns to its frame's own slot.
 */
#include "sheet_packer.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace lumora::assetgen {

int firstVisibleRow(const Canvas& frame) {
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.pixel(x, y).a != 0) return y;
  return frame.height();
}

std::vector<SDL_Point> packInRows(const std::vector<PackSize>& sizes, int sheetWidth,
                                  int sheetHeight, int border, int spacing) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
  std::vector<SDL_Point> placed(sizes.size());
  int x = border, y = border, rowHeight = 0;
  for (std::size_t i : order) {
    const PackSize s = sizes[i];
    // Widths of 310 with border and spacing 2 on a sheet 1256 wide start at 2, 314, 626 and 938; a
    // fifth would need 1562, so it opens a new row.
    if (x > border && x + s.width + border > sheetWidth) {
      y += rowHeight + spacing;
      x = border;
      rowHeight = 0;
    }
    if (x + s.width + border > sheetWidth || y + s.height + border > sheetHeight)
      throw std::runtime_error("frames do not fit the sheet");
    placed[i] = SDL_Point{x, y};
    x += s.width + spacing;
    rowHeight = std::max(rowHeight, s.height);
  }
  return placed;
}

}  // namespace lumora::assetgen
