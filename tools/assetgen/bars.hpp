#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// The run screen's bars: water and speed gauges, the header, the menu bar and the two pages
// of the friend strip.
// The water gauge is this tall, at the foot of a taller picture.
inline constexpr int kWaterBarHeight = 36;
Canvas paintWaterBar(const AssetEntry& entry, FontBook& fonts);
Canvas paintSpeedBar(const AssetEntry& entry);
Canvas paintHeader(const AssetEntry& entry);
Canvas paintFooter(const AssetEntry& entry);
Canvas paintStripPage(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
