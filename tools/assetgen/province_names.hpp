#pragma once

#include <string>

namespace lumora::assetgen {

inline constexpr int kProvinceCount = 77;

// The Thai name of a province by its id (1 to 77); empty for any other id.
std::string provinceName(int province);

}  // namespace lumora::assetgen
