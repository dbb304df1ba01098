#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "palette.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// The two colours an icon is drawn in: its body and its details.
struct IconInk {
  Rgba body;
  Rgba detail;
};

// Draws `icon` centred on (cx, cy) within a square of side `size`.
void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, IconInk ink);

// A picture of one thing: coin, flag, tick, stamp, tooth, water drop.
Canvas paintIconPicture(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
