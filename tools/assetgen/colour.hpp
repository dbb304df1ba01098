/*
 * Defines the colour value used for painting and small helpers that blend, fade, lighten and
 * darken it or derive it from a hue. They take and return colours by value, so the shared
 * constants are never altered.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumora::assetgen {

// Straight (not premultiplied) RGBA, the layout the PNG and JPEG writers expect.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// The casts keep the low byte of each shift: 0xE0AC7E becomes r 0xE0, g 0xAC, b 0x7E.
constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
  return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
              static_cast<std::uint8_t>(rgb), alpha};
}

inline constexpr Rgba kWhite = hex(0xFFFFFF);
inline constexpr Rgba kBlack = hex(0x000000);
inline constexpr Rgba kClear = hex(0x000000, 0);

// The difference is taken as int, so it may be negative; 200 towards 100 at 0.25 gives 175.
// Clamping t keeps the result between a and b.
inline std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, double t) {
  const double v = a + (b - a) * std::clamp(t, 0.0, 1.0);
  return static_cast<std::uint8_t>(v + 0.5);
}

inline Rgba mix(Rgba a, Rgba b, double t) {
  return Rgba{lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t),
              lerpByte(a.a, b.a, t)};
}

inline Rgba withAlpha(Rgba c, std::uint8_t alpha) {
  c.a = alpha;
  return c;
}

// White is opaque, so mixing also moves the alpha; the original alpha is put back afterwards.
inline Rgba lighter(Rgba c, double t) {
  return withAlpha(mix(c, kWhite, t), c.a);
}
inline Rgba darker(Rgba c, double t) {
  return withAlpha(mix(c, kBlack, t), c.a);
}

// Hue in degrees, saturation and value in 0..1.
inline Rgba fromHsv(double hue, double sat, double val) {
  // The second fmod brings negative hues into range: -30 becomes 330, then 5.5 sixths of the
  // circle.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double c = val * sat;
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = c, g = x;
  } else if (h < 2) {
    r = x, g = c;
  } else if (h < 3) {
    g = c, b = x;
  } else if (h < 4) {
    g = x, b = c;
  } else if (h < 5) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  // Adding m lifts the channels so the largest equals val. Hue 30 at full saturation and value
  // gives 255, 128, 0.
  const double m = val - c;
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255.0)); };
  return Rgba{byte(r + m), byte(g + m), byte(b + m), 255};
}

}  // namespace lumora::assetgen
