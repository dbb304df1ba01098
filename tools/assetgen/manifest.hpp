#pragma once

#include <vector>

#include "asset_entry.hpp"

namespace lumora::assetgen {

// Every file the game opens under assets/ and sound/, with its size and look. Pictures are
// drawn at twice their content size, since the game shows most of them at scale 0.5.
std::vector<AssetEntry> assetManifest();

}  // namespace lumora::assetgen
