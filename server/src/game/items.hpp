#pragma once

#include "content/content.hpp"
#include "game/run.hpp"

namespace lumora::server {

enum class ItemUse {
  Used,
  NotAnItem,  // dental-care tools are collected, not used
  TopSpeed,   // at 40 km/h an item would be spent for nothing
};

// Uses one item on a run that is going: its boost adds to any boost still running (the speed
// never passes 40), and the boost lasts for the longer of what is left and the item's duration.
// The run is unchanged unless the answer is Used.
ItemUse useItem(RunState& run, const Tool& item);

}  // namespace lumora::server
