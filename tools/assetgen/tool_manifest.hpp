#pragma once

#include <vector>

#include "asset_entry.hpp"

namespace lumora::assetgen {

// The pictures of the shop's slots and the bag's tools, "assets/obj/...".
void toolEntries(std::vector<AssetEntry>& out);

}  // namespace lumora::assetgen
