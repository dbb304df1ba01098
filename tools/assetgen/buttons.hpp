#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A raised button with its label (Thai or English) and an optional icon; the pressed
// picture is the same button pushed in and darker.
Canvas paintButton(const AssetEntry& entry, FontBook& fonts);
// A paging arrow; number -1 points left, +1 right.
Canvas paintArrow(const AssetEntry& entry);
// A tab with rounded top corners, its icon and its label.
Canvas paintTab(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
