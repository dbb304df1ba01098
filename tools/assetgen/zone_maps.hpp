#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"
#include "zones.hpp"

#include <vector>

namespace lumora::assetgen {

// A rectangle on the map picture, in its pixels.
struct MapBox {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool overlaps(const MapBox& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
};

// Where a map is seen on every screen: a phone shows its middle 320 content units across, a
// 4:3 tablet its middle 480 down; the banner above and the legend below take their rows.
inline constexpr MapBox kMapSeen{40, 200, 640, 696};

// The drawn part of the flag picture (80x100) and of the runner pictures (60x80), in their own
// pixels: what hides a number is the drawing, not the picture's clear margin.
inline constexpr MapBox kFlagDrawn{9, 15, 62, 72};
inline constexpr MapBox kRunnerDrawn{12, 2, 36, 78};

// Each province's marker, where the game's flag or runner stands (drawn standing on it).
MapBox markerBox(const ProvinceSpot& spot);
// What the game stands on a province's marker of the zone, feet on its centre: the zone's flag
// or the runner figure, whichever reaches further.
MapBox standBox(int zone, const ProvinceSpot& spot);
// Each province's number label of a zone, in the zone's running order: below its marker where
// that is free, else as near as it can stand, kept off every marker, every flag and runner and
// every other label.
std::vector<MapBox> labelBoxes(int zone);

// The map of one route zone: its provinces as a patchwork of land at their map positions,
// numbered and joined by the route in running order.
Canvas paintZoneMap(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
