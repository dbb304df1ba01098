/*
 * Checks the road animation on a clock the test advances by hand: the speed in me() picks the
 * sequence and the length of one cycle, and the frame count divides that cycle. Roads are built on
 * a layer of the current scene, after the speed has been set.
 */
#include "screens/run/road.hpp"
#include "fixture.hpp"

namespace lumora::testing {
namespace {

using road::Road;

class RoadTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    layer_ = &engine().display().group(engine().stage().scene());
  }

  Road& road(const std::string& name = "city", int frameCount = 16) {
    return road::addImage(game(), *layer_, "assets/road/" + name + ".json",
                          "assets/road/" + name + ".png", frameCount);
  }

  engine::Group* layer_ = nullptr;
};

TEST_F(RoadTest, AtSpeed10ShowsEachOfItsSixteenFramesFor125Ms) {
  me().speed = 10;
  engine::Sprite& s = *road().animation();
  EXPECT_EQ(s.sequence(), "10");
  EXPECT_EQ(s.sheet().imageFile(), "assets/road/city.png");
  for (int frame = 1; frame <= 16; ++frame) {
    // The first 60 ms land inside frame 1, so each later step samples mid-frame: frame 3 is read
    // at 310 ms, within 250 to 375.
    driver().advance(frame == 1 ? 60 : 125);
    EXPECT_EQ(s.frame(), frame) << "at " << 60 + 125 * (frame - 1) << " ms";
  }
  driver().advance(125);
  EXPECT_EQ(s.frame(), 1) << "the road loops";
}

TEST_F(RoadTest, EachSpeedPlaysAllFramesInItsTime) {
  // A speed between two steps plays the lower step's sequence, as 35 does with 30.
  struct Case {
    double speed;
    const char* sequence;
    double cycleMs;
  } cases[] = {{10, "10", 2000}, {20, "20", 1800}, {30, "30", 1500},
               {40, "40", 1200}, {5, "10", 2000},  {35, "30", 1500}};
  for (const auto& c : cases) {
    me().speed = c.speed;
    for (const char* name : {"city", "country", "sea"}) {
      Road& r = road(name);
      ASSERT_NE(r.animation(), nullptr) << name;
      EXPECT_EQ(r.animation()->sequence(), c.sequence) << c.speed;
      EXPECT_DOUBLE_EQ(r.animation()->frameMs(), c.cycleMs / 16) << c.speed << " " << name;
      road::removeThis(&r);
    }
  }
  road::removeThis(nullptr);
  EXPECT_EQ(layer_->count(), 0u);
}

TEST_F(RoadTest, PlaysOnlyTheFramesItIsGiven) {
  me().speed = 40;
  Road& r = road("sea", 8);
  EXPECT_DOUBLE_EQ(r.animation()->frameMs(), 150);
  // Frame 8 covers 1050 to 1200 ms, so 1150 falls in it and 1250 is in the next cycle.
  driver().advance(1150);
  EXPECT_EQ(r.animation()->frame(), 8);
  driver().advance(100);
  EXPECT_EQ(r.animation()->frame(), 1);
}

}  // namespace
}  // namespace lumora::testing
