#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// The map of one route zone: its provinces as a patchwork of land at their map positions,
// numbered and joined by the route in running order.
Canvas paintZoneMap(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
