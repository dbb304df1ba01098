#pragma once

#include <stdexcept>
#include <string>

namespace lumora::assetgen {

enum class RoadTheme { City = 1, Country = 2, Sea = 3 };

inline constexpr int kRoadFrames = 16;
inline constexpr int kRoadFrameWidth = 310;
inline constexpr int kRoadFrameHeight = 189;
// Fixed so the sheet's size is known before its frames are packed: four columns of frames.
inline constexpr int kRoadSheetWidth = 1256;
inline constexpr int kRoadSheetHeight = 700;

struct RoadStyle {
  std::string sheet;        // base name of the sheet and its descriptor
  std::string framePrefix;  // frame names before packing, numbered from 00000
  int border;               // space between the sheet's edge and the frames
  int spacing;              // space between neighbouring frames
};

inline RoadStyle roadStyle(RoadTheme theme) {
  switch (theme) {
    case RoadTheme::City:
      return {"city", "3-city-mobile_", 2, 2};
    case RoadTheme::Country:
      return {"country", "1-country-mobile_", 3, 3};
    case RoadTheme::Sea:
      return {"sea", "2-sea-mobile_", 2, 3};
  }
  throw std::out_of_range("unknown road theme");
}

}  // namespace lumora::assetgen
