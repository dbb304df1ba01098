// Every province's number on the zone maps can be read: inside what every screen shows of the
// map, clear of the banner and the legend, of every marker, of the flag or runner standing on
// any province (its own included) and of every other number.
#include <gtest/gtest.h>

#include "manifest.hpp"
#include "runtime_files.hpp"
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
        EXPECT_FALSE(l.overlaps(standBox(zone, spots[j])))
            << "the flag or runner on " << spots[j].id << " covers " << id;
        if (j == i) continue;
        EXPECT_FALSE(l.overlaps(markerBox(spots[j]))) << spots[j].id << "'s marker covers " << id;
        if (j > i) {
          EXPECT_FALSE(l.overlaps(labels[j])) << id << " and " << spots[j].id << " overlap";
        }
      }
    }
  }
}

// The boxes the labels keep clear of hold every drawn pixel of the flag and of each runner.
TEST(ZoneMapLabels, FlagAndRunnerDrawingsStayInTheirBoxes) {
  int checked = 0;
  for (const auto& e : assetManifest()) {
    const bool flag = e.name == "assets/flag.png";
    if (!flag && e.kind != Kind::MiniCharacter) continue;
    const MapBox& drawn = flag ? kFlagDrawn : kRunnerDrawn;
    int outside = 0;
    for (int y = 0; y < e.height; ++y) {
      for (int x = 0; x < e.width; ++x) {
        const bool in = x >= drawn.x && x < drawn.right() && y >= drawn.y && y < drawn.bottom();
        if (!in && assets_test::alphaAt(e.name, x, y) > 0) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << e.name << " draws outside its box";
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
}  // namespace lumora::assetgen
