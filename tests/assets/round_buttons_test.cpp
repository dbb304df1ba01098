// Round buttons keep their labels inside their circles.
#include <gtest/gtest.h>

#include <cmath>

#include "manifest.hpp"
#include "runtime_files.hpp"

namespace {

using assets_test::alphaAt;
using lumora::assetgen::assetManifest;

TEST(RoundButtons, DrawNothingOutsideTheirCircle) {
  int checked = 0;
  for (const auto& e : assetManifest()) {
    if (e.kind != lumora::assetgen::Kind::Button || e.shape != lumora::assetgen::Shape::Round)
      continue;
    // Half a pixel of slack for the smoothed rim: a 100 x 100 button has a radius of 50.5.
    const double r = std::min(e.width, e.height) / 2.0 + 0.5;
    int outside = 0;
    for (int y = 0; y < e.height; ++y) {
      for (int x = 0; x < e.width; ++x) {
        // Measures from the pixel's centre, hence the 0.5, so opposite edges lie equally far from
        // the middle.
        const double dx = x + 0.5 - e.width / 2.0, dy = y + 0.5 - e.height / 2.0;
        if (std::hypot(dx, dy) > r && alphaAt(e.name, x, y) > 0) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << e.name << " (" << e.label << ") spills out of its circle";
    ++checked;
  }
  // Without this, a manifest with no round buttons would pass unexamined.
  EXPECT_GE(checked, 10);
}

}  // namespace
