#pragma once

#include "canvas.hpp"
#include "road_theme.hpp"

namespace lumora::assetgen {

// One frame (0 .. 15) of a road seen in perspective, 310 x 189, with everything on it moving
// towards the viewer; after the last frame the scene has moved by exactly one repeat of its
// roadside objects, so the loop is seamless. Above the horizon only the roadside objects are
// drawn; the rest stays clear for the province picture behind.
Canvas drawRoadFrame(RoadTheme theme, int frame);

}  // namespace lumora::assetgen
