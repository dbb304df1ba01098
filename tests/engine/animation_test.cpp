/*
 * Checks sprites and tweens on a virtual clock, so elapsed time is exact and no test really waits.
 * Each test adds an object to the fixture's scene, starts a sequence or tween, steps time with
 * driver_->advance and reads back the frame or property. Tween callbacks capture locals by
 * reference, so those locals must outlive the last advance that can finish the tween.
 */
#include "engine/sprite.hpp"
#include "engine/tween.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

std::shared_ptr<const SpriteSheet> sheetOf(int frames) {
  std::vector<SpriteFrame> list;
  for (int i = 0; i < frames; ++i) {
    list.push_back({"f", {float(i * 10), 0, 10, 20}, {0, 0, 10, 20}, {10, 20}, false, false});
  }
  return std::make_shared<const SpriteSheet>("sheet.png", std::move(list));
}

using AnimationTest = EngineFixture;

TEST_F(AnimationTest, SpriteShowsEachFrameForItsShareOfTheSequence) {
  Sprite& road = scene().add<Sprite>(
      sheetOf(16), std::vector<SpriteSequence>{{"10", 1, 16, 2000, 0}, {"40", 1, 16, 1200, 0}});
  road.setSequence("10");
  road.play();
  // A sequence's time is shared equally by its frames: 2000 ms / 16 = 125 ms.
  EXPECT_DOUBLE_EQ(road.frameMs(), 125);
  EXPECT_EQ(road.frame(), 1);
  driver_->advance(124);
  EXPECT_EQ(road.frame(), 1);
  driver_->advance(1);
  EXPECT_EQ(road.frame(), 2);
  // Fifteen more steps from frame 2 pass frame 16 and wrap round to frame 1.
  driver_->advance(125 * 15);
  EXPECT_EQ(road.frame(), 1) << "loops without end";

  road.setSequence("40");
  EXPECT_DOUBLE_EQ(road.frameMs(), 75);
  road.pause();
  // Unpaused, 500 ms at 75 ms a frame would have moved six frames on.
  driver_->advance(500);
  EXPECT_EQ(road.frame(), 1);
}

TEST_F(AnimationTest, SpriteWithLoopCountStopsOnItsLastFrame) {
  Sprite& s = scene().add<Sprite>(sheetOf(4), std::vector<SpriteSequence>{{"once", 1, 4, 400, 1}});
  s.play();
  driver_->advance(1000);
  EXPECT_EQ(s.frame(), 4);
  EXPECT_FALSE(s.playing());
}

TEST_F(AnimationTest, TweenReachesItsEndOnTimeAndCompletesOnce) {
  Group& g = scene().add<Group>();
  g.y = -105;
  int done = 0;
  engine_->tweens().to(g, {{.y = -95.0f}, 250, 0, Easing::Linear, [&] { ++done; }});
  driver_->advance(125);
  // Half of the 250 ms covers half of the 10 units from -105 to -95.
  EXPECT_NEAR(g.y, -100, 0.01);
  driver_->advance(125);
  EXPECT_FLOAT_EQ(g.y, -95);
  EXPECT_EQ(done, 1);
  driver_->advance(500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine_->tweens().active(), 0u);
}

TEST_F(AnimationTest, CompletionCanChainTheNextLeg) {
  Group& face = scene().add<Group>();
  face.y = -105;
  // The function passes itself as the completion, so each finished leg starts the next and the
  // chain ends only when face is removed.
  std::function<void()> leg = [&] {
    // The exact float comparison relies on the tween landing on its end value; a near miss would
    // send the second leg to -105 as well.
    const float target = face.y == -105 ? -95.0f : -105.0f;
    engine_->tweens().to(face, {{.y = target}, 250, 0, Easing::Linear, leg});
  };
  leg();
  driver_->advance(250);
  EXPECT_FLOAT_EQ(face.y, -95);
  driver_->advance(250);
  EXPECT_FLOAT_EQ(face.y, -105);
  face.removeSelf();
  driver_->advance(1000);
  EXPECT_EQ(engine_->tweens().active(), 0u);
}

TEST_F(AnimationTest, TweenOfARemovedObjectNeverCompletes) {
  Group& g = scene().add<Group>();
  bool completed = false;
  engine_->tweens().to(g, {{.alpha = 0.0f}, 100, 0, Easing::Linear, [&] { completed = true; }});
  driver_->advance(50);
  g.removeSelf();
  driver_->advance(100);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace engine::testing
