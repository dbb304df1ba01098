#pragma once

#include "colour.hpp"

namespace lumora::assetgen {

// The colour families pictures are drawn in; each screen, panel and button picks one.
enum class Tone { Sunrise, Water, Leaf, Berry, Gold, Sea, Rose, Stone, Night, Sky, Earth };

struct Palette {
  Rgba light;  // backgrounds, highlights
  Rgba base;   // the body of a shape
  Rgba dark;   // outlines and shadows
  Rgba ink;    // text drawn on `base`
};

inline Palette palette(Tone tone) {
  switch (tone) {
    case Tone::Sunrise:
      return {hex(0xFFE3B8), hex(0xF7902B), hex(0xB2520B), kWhite};
    case Tone::Water:
      return {hex(0xD4EEFF), hex(0x2E9BE6), hex(0x155C96), kWhite};
    case Tone::Leaf:
      return {hex(0xDDF5C8), hex(0x4DB33D), hex(0x27701E), kWhite};
    case Tone::Berry:
      return {hex(0xF0DDF7), hex(0x9B4DCA), hex(0x5C2580), kWhite};
    case Tone::Gold:
      return {hex(0xFFF4C2), hex(0xF2C12E), hex(0xA67C00), hex(0x4A3500)};
    case Tone::Sea:
      return {hex(0xCFF5F0), hex(0x1FB5A4), hex(0x0E6E63), kWhite};
    case Tone::Rose:
      return {hex(0xFFDCE3), hex(0xE8486A), hex(0x9A1F3A), kWhite};
    case Tone::Stone:
      return {hex(0xEDEFF2), hex(0x8A94A3), hex(0x4A5260), kWhite};
    case Tone::Night:
      return {hex(0xD8DDF5), hex(0x34408F), hex(0x1A2152), kWhite};
    case Tone::Sky:
      return {hex(0xE8F8FF), hex(0x7CCBF2), hex(0x2F86B5), hex(0x0E3B57)};
    case Tone::Earth:
      return {hex(0xF3E4D0), hex(0xA8713A), hex(0x5E3A16), kWhite};
  }
  return {kWhite, hex(0x888888), kBlack, kWhite};
}

}  // namespace lumora::assetgen
