#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A province's scenery for the run screen: hills, a landmark and trees standing on the
// picture's bottom edge (the horizon), with the sky left clear. Each province gets its own
// hues, hill line and landmark, and a signpost with its number.
Canvas paintProvince(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
