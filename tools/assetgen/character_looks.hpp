#pragma once

#include "colour.hpp"

namespace lumora::assetgen {

// How one of the eleven runners is dressed; each has its own shirt colour and number.
struct CharacterLook {
  Rgba shirt;
  Rgba shorts;
  Rgba skin;
  Rgba shoes;
  Rgba hair;
  bool skirt;       // a running skirt instead of shorts
  bool sleeveless;  // a vest that shows the shoulders
  double build;     // width of the body relative to the usual
};

CharacterLook characterLook(int character);

}  // namespace lumora::assetgen
