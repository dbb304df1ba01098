#pragma once

#include <filesystem>

#include "road_theme.hpp"

namespace lumora::assetgen {

// Draws the sixteen frames of a road, trims the clear rows off each frame's top, packs them
// into the sheet and writes the sheet with its descriptor (same base name, .json).
void writeRoadSheet(RoadTheme theme, const std::filesystem::path& sheet);

}  // namespace lumora::assetgen
