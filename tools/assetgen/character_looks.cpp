/*
 * Holds the fixed table of runner outfits and returns one by its character number, counted from 1.
 */
#include "character_looks.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace lumora::assetgen {

CharacterLook characterLook(int character) {
  constexpr Rgba light = hex(0xF6D2B0), mid = hex(0xE0AC7E), deep = hex(0xB07A50);
  // Values are positional and follow the field order of CharacterLook: shirt, shorts, skin, shoes,
  // hair, skirt, sleeveless, build. Reordering the fields would silently swap colours.
  static constexpr std::array<CharacterLook, 11> looks{{
      {hex(0xE53935), hex(0x263238), mid, hex(0xFFFFFF), hex(0x2B1B10), false, false, 1.0},
      {hex(0xFB8C00), hex(0x1E3A8A), light, hex(0x2E7D32), hex(0x1A1A1A), true, false, 0.95},
      {hex(0xFDD835), hex(0x5D4037), deep, hex(0xE53935), hex(0x3E2723), false, true, 1.05},
      {hex(0x43A047), hex(0xF5F5F5), mid, hex(0x1565C0), hex(0x111111), false, false, 1.0},
      {hex(0x00ACC1), hex(0x37474F), light, hex(0xFF7043), hex(0x4E342E), true, true, 0.95},
      {hex(0x64B5F6), hex(0xC62828), light, hex(0xFDD835), hex(0x6D4C41), false, false, 0.9},
      {hex(0x1E40AF), hex(0xFFB300), mid, hex(0xFFFFFF), hex(0x1A1A1A), false, true, 1.0},
      {hex(0x8E24AA), hex(0x212121), deep, hex(0x00E676), hex(0x111111), true, false, 1.0},
      {hex(0xEC407A), hex(0x1A237E), light, hex(0x00BCD4), hex(0x3E2723), true, false, 0.95},
      {hex(0x8D6E63), hex(0x00897B), mid, hex(0xFFEB3B), hex(0x212121), false, true, 1.05},
      {hex(0x37474F), hex(0xE53935), deep, hex(0xFF9800), hex(0x0D0D0D), false, false, 1.1},
  }};
  // The upper bound repeats the array's size, so adding a look means changing both. Anything
  // outside, zero included, throws before the table is read.
  if (character < 1 || character > 11)
    throw std::out_of_range("no look for character " + std::to_string(character));
  // Character 1 is at index 0 and character 11 at index 10.
  return looks[character - 1];
}

}  // namespace lumora::assetgen
