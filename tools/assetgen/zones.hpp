#pragma once

#include <string>
#include <vector>

#include "palette.hpp"

namespace lumora::assetgen {

// The five route zones and where each province sits on its zone's map, as an offset in
// content units from the map's centre (x to the right, y downwards).
struct ProvinceSpot {
  int id;
  int x;
  int y;
};

int zoneOfProvince(int province);
std::string zoneName(int zone);
Tone zoneTone(int zone);
std::vector<ProvinceSpot> provinceSpots(int zone);

}  // namespace lumora::assetgen
