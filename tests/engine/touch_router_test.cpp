// Pointer events from the window as the stage's touches: the SDL backend's input routing.
#include "engine/sdl/touch_router.hpp"

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

class TouchRouterTest : public EngineFixture {
 protected:
  // 480 x 800 pixels: 1.5 pixels a unit, 16 pixels of band above the content area.
  ContentArea area_ = ContentArea::forDevice({"Android phone", "Android", 480, 800});
  sdl::TouchRouter router_{engine_->stage(), area_};

  Button& runButton(CancelAction onCancel) {
    Button& b = button(scene(), "btn_drink", 100, 100);  // 60..140 x 80..120 units
    b.cancelAction = onCancel;
    b.onRelease = [this] { ++releases_; };
    return b;
  }
  // Device pixels of a point in content units.
  float px(float units) const { return units * area_.pixelsPerUnit + area_.offset.x; }
  float py(float units) const { return units * area_.pixelsPerUnit + area_.offset.y; }

  int releases_ = 0;
};

TEST_F(TouchRouterTest, PressAndLiftOnAButtonReleasesItInContentUnits) {
  runButton(CancelAction::Ignore);
  router_.press(-1, px(70), py(85));
  router_.move(-1, px(130), py(115));
  router_.lift(-1, px(130), py(115));
  EXPECT_EQ(releases_, 1);
  router_.press(-1, px(50), py(100));  // left of the button
  router_.lift(-1, px(50), py(100));
  EXPECT_EQ(releases_, 1);
}

TEST_F(TouchRouterTest, SlidingOffAndLiftingElsewhereReleasesNothingWhateverTheButton) {
  for (const CancelAction onCancel : {CancelAction::Ignore, CancelAction::Release}) {
    Button& b = runButton(onCancel);
    router_.press(-1, px(100), py(100));
    EXPECT_TRUE(b.pressed());
    router_.move(-1, px(200), py(300));
    EXPECT_FALSE(b.pressed());
    router_.lift(-1, px(200), py(300));
    // A cancel from the system afterwards has no touch left to cancel.
    router_.cancel();
    EXPECT_EQ(releases_, 0);
    b.removeSelf();
  }
}

TEST_F(TouchRouterTest, SystemCancelReleasesOnlyButtonsThatActOnCancel) {
  struct Case {
    CancelAction onCancel;
    int releases;
  };
  for (const Case c : {Case{CancelAction::Ignore, 0}, Case{CancelAction::Release, 1}}) {
    releases_ = 0;
    Button& b = runButton(c.onCancel);
    router_.press(-1, px(100), py(100));
    router_.cancel();
    EXPECT_EQ(releases_, c.releases);
    EXPECT_FALSE(b.pressed());
    EXPECT_FALSE(router_.active());
    b.removeSelf();
  }
}

TEST_F(TouchRouterTest, OtherFingersAreIgnoredWhileOneIsDown) {
  runButton(CancelAction::Release);
  router_.press(7, px(100), py(100));
  router_.press(8, px(300), py(300));  // a second finger does not cancel the first
  router_.lift(8, px(300), py(300));
  EXPECT_TRUE(router_.active());
  router_.lift(7, px(100), py(100));
  EXPECT_EQ(releases_, 1);
}

}  // namespace
}  // namespace engine::testing
