// Every province's number on the zone maps can be read: inside what every screen shows of the
// map, clear of the banner and the legend, of every marker and of every other number.
#include <gtest/gtest.h>

#include "zone_maps.hpp"

namespace lumora::assetgen {
namespace {

TEST(ZoneMapLabels, StandClearOfMarkersAndOneAnother) {
  for (int zone = 1; zone <= 5; ++zone) {
    SCOPED_TRACE("zone " + std::to_string(zone));
    const auto spots = provinceSpots(zone);
    const auto labels = labelBoxes(zone);
    ASSERT_EQ(labels.size(), spots.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const MapBox& l = labels[i];
      const int id = spots[i].id;
      EXPECT_TRUE(l.x >= kMapSeen.x && l.right() <= kMapSeen.right() && l.y >= kMapSeen.y &&
                  l.bottom() <= kMapSeen.bottom())
          << id << " is cut at the edge or hidden by the banner or the legend";
      for (std::size_t j = 0; j < labels.size(); ++j) {
        if (j == i) continue;
        EXPECT_FALSE(l.overlaps(markerBox(spots[j]))) << spots[j].id << "'s marker covers " << id;
        if (j > i) {
          EXPECT_FALSE(l.overlaps(labels[j])) << id << " and " << spots[j].id << " overlap";
        }
      }
    }
  }
}

}  // namespace
}  // namespace lumora::assetgen
