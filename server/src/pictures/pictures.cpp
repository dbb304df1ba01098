/*
 * Paints simple pictures whose colours come from a hash of a name, and returns them as PNG data.
 * The three picture functions share one path: make an Image, fill the background, paint ellipses
 * from back to front, then pass the pixels to encodePng. A later ellipse covers an earlier one, so
 * the order of the calls is part of the drawing.
 */
#include "pictures/pictures.hpp"

#include <cstdint>

#include "pictures/png.hpp"

namespace lumora::server {

namespace {

std::uint32_t hashOf(const std::string& s) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : s)
    h = (h ^ c) * 16777619u;
  return h;
}

// Seven bits of the hash per channel give 120 to 247, light and below 256, so no channel carries
// into the next.
std::uint32_t pastel(std::uint32_t h) {
  const std::uint32_t r = 120 + (h & 0x7f), g = 120 + ((h >> 8) & 0x7f),
                      b = 120 + ((h >> 16) & 0x7f);
  return (r << 16) | (g << 8) | b;
}

// Same scheme with other shifts and a lower base: 30 to 157 per channel.
std::uint32_t deep(std::uint32_t h) {
  const std::uint32_t r = 30 + ((h >> 5) & 0x7f), g = 30 + ((h >> 13) & 0x7f),
                      b = 30 + ((h >> 21) & 0x7f);
  return (r << 16) | (g << 8) | b;
}

void ellipse(Image& img, double cx, double cy, double rx, double ry, std::uint32_t colour) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Adding 0.5 tests the middle of the pixel, which keeps shapes symmetric about their centre.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.set(x, y, colour);
    }
  }
}

void fill(Image& img, std::uint32_t colour) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x)
      img.set(x, y, colour);
  }
}

}  // namespace

std::string profilePicturePng(const std::string& userId, int width, int height) {
  const std::uint32_t h = hashOf(userId);
  Image img(width, height);
  fill(img, pastel(h));
  const double w = width, hh = height;
  // The centre lies below the picture: at height 100 it is at 105 with radius 38, so just the top,
  // from 67 down, shows.
  ellipse(img, w / 2, hh * 1.05, w * 0.42, hh * 0.38, deep(h));  // shoulders
  const std::uint32_t skins[] = {0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524};
  ellipse(img, w / 2, hh * 0.42, w * 0.22, hh * 0.25, skins[(h >> 3) % 4]);  // head
  ellipse(img, w / 2, hh * 0.24, w * 0.23, hh * 0.1, 0x2b1b12);              // hair
  ellipse(img, w * 0.42, hh * 0.42, w * 0.025, hh * 0.03, 0x202020);         // eyes
  ellipse(img, w * 0.58, hh * 0.42, w * 0.025, hh * 0.03, 0x202020);
  return encodePng(img);
}

std::string emblemPicturePng(const std::string& name, int width, int height) {
  const std::uint32_t h = hashOf(name);
  Image img(width, height);
  fill(img, 0xffffff);
  const double w = width, hh = height;
  ellipse(img, w / 2, hh / 2, w * 0.46, hh * 0.46, deep(h));
  ellipse(img, w / 2, hh / 2, w * 0.36, hh * 0.36, pastel(h));
  // The shift picks other hash bits than the outer ring uses; blue gets the four left over, so it
  // stays within 30 to 45.
  ellipse(img, w / 2, hh / 2, w * 0.16, hh * 0.16, deep(h >> 7));
  return encodePng(img);
}

std::string coinPicturePng(int width, int height) {
  Image img(width, height);
  fill(img, 0xffffff);
  const double w = width, hh = height;
  ellipse(img, w / 2, hh / 2, w * 0.46, hh * 0.46, 0xb8860b);
  ellipse(img, w / 2, hh / 2, w * 0.38, hh * 0.38, 0xf5c542);
  ellipse(img, w / 2, hh / 2, w * 0.2, hh * 0.2, 0xe0a800);
  return encodePng(img);
}

}  // namespace lumora::server
