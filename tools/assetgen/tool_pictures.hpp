#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A tool of the shop and the bag: a dental-care tool (kind 1), an item (kind 2) or a special
// item (kind 0, numbered 16 and up), drawn on a card with its number in the corner.
Canvas paintToolPicture(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
