#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A character's selection picture: the runner mid-stride with a cartoon head and its number.
Canvas paintCharacter(const AssetEntry& entry, FontBook& fonts);
// The small figure that marks the player's province on the map.
Canvas paintMiniCharacter(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
