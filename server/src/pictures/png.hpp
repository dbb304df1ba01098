/*
 * Holds pixels row by row in one buffer, three bytes each, the layout encodePng copies from.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::server {

// An 8-bit RGB image.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Image(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0) {}
  void set(int x, int y, std::uint32_t colour) {
    // Points outside the image are ignored, so callers may draw past its edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In a 140-wide image, pixel (2, 1) starts at (140 + 2) * 3 = 426.
    const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 3;
    rgb[o] = static_cast<std::uint8_t>(colour >> 16);
    rgb[o + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[o + 2] = static_cast<std::uint8_t>(colour);
  }
};

// The image as PNG file data.
std::string encodePng(const Image& image);

}  // namespace lumora::server
