#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A tool of the shop and the bag on a card whose rim shows its kind. An entry that names a
// tool of the catalogue (`number` its id, `label` its name) shows that tool; any other is a
// plain numbered card, for a place no tool of the catalogue takes.
Canvas paintToolPicture(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
