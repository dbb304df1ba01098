#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A mask: white where content shows, black where it is hidden, by `shape`.
Canvas paintMask(const AssetEntry& entry);
// The ring around the player's face picture; its middle stays clear.
Canvas paintFaceFrame(const AssetEntry& entry);
// The background of one notification row.
Canvas paintRowBox(const AssetEntry& entry);
// The game's logo, large (number 1) or small (number 2).
Canvas paintLogo(const AssetEntry& entry, FontBook& fonts);
// The grey face shown until a friend's picture arrives.
Canvas paintPlaceholder(const AssetEntry& entry);
// A plain filler, drawn at zero opacity to give a scrolling row its width.
Canvas paintBacking(const AssetEntry& entry);

}  // namespace lumora::assetgen
