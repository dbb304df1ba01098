/*
 * Multiplies a picture's alpha by a mask placed over it. Both surfaces are first converted to
 * ARGB8888, the mask is reduced to one coverage value per pixel, and every picture pixel is then
 * mapped through the object's units to a spot on the mask and sampled there.
 */
#include "engine/sdl/mask_compose.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::sdl {

namespace {

// Reads four bytes per pixel, so the surface must be in a 32-bit format; pitch is in bytes and may
// exceed the width times four.
std::uint32_t pixelAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Coverage 0..1 of each mask pixel, so sampling does not unpack colours again and again.
std::vector<float> coverageOf(const SDL_Surface& m) {
  std::vector<float> out(static_cast<std::size_t>(m.w) * m.h);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(pixelAt(m, x, y), m.format, &r, &g, &b, &a);
      // Opaque white gives 1, white at alpha 51 gives 0.2, and black gives 0 at any alpha.
      const float luminance = (0.299f * r + 0.587f * g + 0.114f * b) / 255.0f;
      out[static_cast<std::size_t>(y) * m.w + x] = luminance * (a / 255.0f);
    }
  }
  return out;
}

// Bilinear sample at mask pixel coordinates; zero outside the mask.
float sample(const std::vector<float>& cov, int w, int h, float fx, float fy) {
  if (fx < 0 || fy < 0 || fx >= w || fy >= h) return 0;
  // Pixel centres lie at half coordinates: fx 0.5 hits pixel 0 exactly, fx 1 blends pixels 0 and 1
  // equally. Clamping repeats the edge pixel in the outer half pixel.
  const float cx = std::clamp(fx - 0.5f, 0.0f, static_cast<float>(w - 1));
  const float cy = std::clamp(fy - 0.5f, 0.0f, static_cast<float>(h - 1));
  const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const float tx = cx - x0, ty = cy - y0;
  auto at = [&](int x, int y) { return cov[static_cast<std::size_t>(y) * w + x]; };
  const float top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
  const float bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace

SurfacePtr composeMask(const SDL_Surface& picture, const SDL_Surface& maskPixels, float maskDensity,
                       const Mask& mask, Size size) {
  SurfacePtr out(
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_ARGB8888, 0));
  SurfacePtr maskCopy(
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&maskPixels), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!out || !maskCopy || out->w <= 0 || out->h <= 0 || size.width <= 0 || size.height <= 0) {
    return nullptr;
  }
  const std::vector<float> cov = coverageOf(*maskCopy);
  const float density = maskDensity > 0 ? maskDensity : 1;
  // The mask's extent in the object's units.
  const float mw = maskCopy->w / density * mask.scaleX;
  const float mh = maskCopy->h / density * mask.scaleY;
  // A zero scale would divide by zero below; a negative one passes and mirrors the mask.
  if (mw == 0 || mh == 0) return nullptr;
  for (int y = 0; y < out->h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    // Units from the object's centre, then mask pixels from the mask's corner.
    const float uy = (y + 0.5f) / out->h * size.height - size.height / 2 - mask.y;
    // With mh 50 and a mask 100 pixels high, uy -25 gives 0, 0 gives 50, and 25 gives 100, which
    // is already outside.
    const float my = (uy / mh + 0.5f) * maskCopy->h;
    for (int x = 0; x < out->w; ++x) {
      const float ux = (x + 0.5f) / out->w * size.width - size.width / 2 - mask.x;
      const float mx = (ux / mw + 0.5f) * maskCopy->w;
      const float c = sample(cov, maskCopy->w, maskCopy->h, mx, my);
      const std::uint32_t p = row[x];
      // Only the top byte changes: alpha 200 at coverage 0.5 becomes 100.
      const auto a = static_cast<std::uint32_t>(std::lround(((p >> 24) & 0xFF) * c));
      row[x] = (p & 0x00FFFFFF) | (a << 24);
    }
  }
  return out;
}

}  // namespace engine::sdl
