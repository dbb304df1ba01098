#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A screen's full-screen background: its colour scheme, its name and the furniture of its
// layout. Important content stays inside the middle 640 x 960 pixels, which every content
// area shows.
Canvas paintScreen(const AssetEntry& entry, FontBook& fonts);
// The sky behind the province pictures of the run screen.
Canvas paintSky(const AssetEntry& entry);

}  // namespace lumora::assetgen
