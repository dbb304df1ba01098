#pragma once

#include <optional>

namespace lumora::map {

// Where a province sits on its zone's map: an offset in content units from the screen centre,
// x to the right and y downwards. Its flag and the player's figure both stand there.
struct MapPosition {
  float x = 0;
  float y = 0;
};

// The position of a province of the zone (1 to 5); nothing for an id the zone does not hold, so
// a province of another zone is never drawn on this zone's map.
std::optional<MapPosition> provincePosition(int zoneid, int provinceid);

// The flag's scale on the zone's map; nothing for a zone that does not exist.
std::optional<float> flagScale(int zoneid);

}  // namespace lumora::map
