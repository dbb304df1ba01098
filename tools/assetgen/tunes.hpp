#pragma once

namespace lumora::assetgen {

// The three background streams: calm for the title, upbeat for the run, light for the map,
// ranking and donation screens.
enum class Tune { Title = 1, Run = 2, Ground = 3 };

}  // namespace lumora::assetgen
