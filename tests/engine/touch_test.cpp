/*
 * Builds small scenes on the fixture's engine, sends touches to them and checks which object took
 * each one and how often its callback ran. Touches go in through the driver, by id or by point,
 * when the hit matters, and straight to the stage when a test needs its own sequence of phases and
 * positions. The cases run from overlapping, disabled, small, hidden and removed objects to drags,
 * cancels and modal alerts. Counters captured by reference tell a completed press from one that
 * was merely begun.
 */
#include "engine/button.hpp"
#include "engine/rectangle.hpp"
#include "engine/scroll_view.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

using TouchTest = EngineFixture;

TEST_F(TouchTest, OverlayTakesTouchesOnItsTransparentParts) {
  int presses = 0;
  button(scene(), "under", 100, 100).onRelease = [&] { ++presses; };
  Group& overlay = scene().add<Group>();
  overlay.id = "popupLoad";
  Rectangle& shield = overlay.add<Rectangle>(320, 570, Color{0, 0, 0, 0});
  shield.setAnchor(0, 0);
  // Invisible twice over, by colour and by alpha, so only blocksTouches can make it take the tap.
  // It has no id of its own, and the hit reports the id of the group that holds it.
  shield.alpha = 0;
  shield.blocksTouches = true;

  const auto hit = driver_->tap("under");
  EXPECT_EQ(hit.id(), "popupLoad");
  EXPECT_EQ(presses, 0);

  overlay.visible = false;
  EXPECT_EQ(driver_->tap("under").id(), "under");
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchTest, DisabledButtonIgnoresTouchesAndKeepsItsLook) {
  int below = 0, above = 0;
  Rectangle& backdrop = scene().add<Rectangle>(320, 570);
  backdrop.setAnchor(0, 0);
  backdrop.id = "backdrop";
  backdrop.onTouch = [&](const TouchEvent& e) {
    // Counts the Began phase alone, so the Ended that follows leaves the count at 1.
    below += e.phase == TouchPhase::Began;
    return true;
  };
  Button& b = button(scene(), "btn", 100, 100);
  b.onRelease = [&] { ++above; };
  b.setEnabled(false);

  EXPECT_EQ(driver_->touch("btn", TouchPhase::Began).id(), "backdrop");
  EXPECT_EQ(b.picture(), "btn.png");
  driver_->touch("btn", TouchPhase::Ended);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);

  b.setEnabled(true);
  driver_->touch("btn", TouchPhase::Began);
  EXPECT_EQ(b.picture(), "btn2.png");
  driver_->touch("btn", TouchPhase::Ended);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(b.picture(), "btn.png");
}

// A small button takes touches a finger's width about it; a neighbour's own picture and what
// covers the button still come first.
TEST_F(TouchTest, ASmallButtonTakesAFingerWidthAboutIt) {
  Rectangle& card = scene().add<Rectangle>(320, 570);
  card.setAnchor(0, 0);
  card.id = "card";
  card.blocksTouches = true;
  Button& cross = button(scene(), "cross", 100, 100);
  cross.setSize(20, 20);  // spans 90 to 110
  Button& next = button(scene(), "next", 160, 100);
  next.setSize(60, 20);  // spans 130 to 190
  int crosses = 0;
  cross.onRelease = [&] { ++crosses; };

  // The cross spans 90 to 110 both ways. Points 10 units to its left or 9 to its right still reach
  // it, while 14 below or 16 to the right falls to the card. At 126 the tap is also 4 units short
  // of next, which is 60 wide and takes nothing there.
  struct Case {
    Point at;
    const char* taken;
  } cases[] = {
      {{100, 100}, "cross"}, {{80, 115}, "cross"}, {{119, 84}, "cross"}, {{126, 100}, "card"},
      {{132, 100}, "next"},  {{100, 124}, "card"}, {{140, 92}, "next"},  {{60, 100}, "card"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(driver_->tapAt(c.at).id(), c.taken) << c.at.x << ", " << c.at.y;
  }
  EXPECT_EQ(crosses, 3) << "a tap in the grown area is a whole press";

  // A shield over the button takes what lies beneath it, grown area and all.
  Rectangle& shield = scene().add<Rectangle>(320, 570);
  shield.setAnchor(0, 0);
  shield.id = "shield";
  shield.blocksTouches = true;
  EXPECT_EQ(driver_->tapAt({80, 115}).id(), "shield");
}

TEST_F(TouchTest, ReleaseOnlyWhereTheFingerLifts) {
  struct Case {
    const char* name;
    CancelAction onCancel;
    bool slideOff;
    TouchPhase last;
    int releases;
  } cases[] = {
      {"lift inside", CancelAction::Ignore, false, TouchPhase::Ended, 1},
      {"slide off and lift", CancelAction::Release, true, TouchPhase::Ended, 0},
      {"cancel ignored", CancelAction::Ignore, false, TouchPhase::Cancelled, 0},
      {"cancel releases", CancelAction::Release, false, TouchPhase::Cancelled, 1},
      {"slide off then cancel", CancelAction::Release, true, TouchPhase::Cancelled, 0},
  };
  // CancelAction::Release acts on a cancel only while the finger is still on the button: sliding
  // off first gives no release, whether the touch then ends or is cancelled. Each round removes
  // its button so that the next one stands alone at the same spot.
  for (const auto& c : cases) {
    Button& b = button(scene(), "b", 100, 100);
    b.cancelAction = c.onCancel;
    int releases = 0;
    b.onRelease = [&] { ++releases; };
    engine_->stage().touch(TouchPhase::Began, {100, 100});
    if (c.slideOff) engine_->stage().touch(TouchPhase::Moved, {250, 400});
    engine_->stage().touch(c.last, c.slideOff ? Point{250, 400} : Point{100, 100});
    EXPECT_EQ(releases, c.releases) << c.name;
    b.removeSelf();
    engine_->frame(0);
  }
}

TEST_F(TouchTest, ScrollAreaTakesOverADragAndCancelsTheChild) {
  ScrollView& row = scene().add<ScrollView>(200, 80, ScrollDirection::Horizontal);
  row.setAnchor(0, 0);
  row.contentWidth = 600;
  Button& thumb = button(row, "thumb", 50, 40);
  thumb.cancelAction = CancelAction::Ignore;
  int releases = 0;
  thumb.onRelease = [&] { ++releases; };

  Stage& stage = engine_->stage();
  stage.touch(TouchPhase::Began, {50, 40});
  EXPECT_TRUE(thumb.pressed());
  // Moving 30 units left is enough for the row to take the touch over. The thumb gets a cancel,
  // which its Ignore action turns into no release.
  stage.touch(TouchPhase::Moved, {20, 42});
  EXPECT_FALSE(thumb.pressed());
  stage.touch(TouchPhase::Ended, {10, 42});
  EXPECT_EQ(releases, 0);
  // Travel counts from where the finger went down, including the part before the takeover: 50 - 10
  // = 40. Content of 600 in a view of 200 leaves 400 to scroll, so no limit is met.
  EXPECT_FLOAT_EQ(row.scrollX(), 40);

  // A tap without travel still reaches the thumbnail where it now lies.
  EXPECT_EQ(driver_->tap("thumb").id(), "thumb");
  EXPECT_EQ(releases, 1);
}

TEST_F(TouchTest, RemovedOrHiddenObjectsTakeNoTouches) {
  int presses = 0;
  Button& b = button(scene(), "b", 60, 60);
  b.onRelease = [&] { ++presses; };
  b.visible = false;
  EXPECT_EQ(driver_->tapAt({60, 60}).node, nullptr);
  b.visible = true;
  b.removeSelf();
  EXPECT_EQ(driver_->tapAt({60, 60}).node, nullptr);
  EXPECT_FALSE(driver_->tap("b").found);
  EXPECT_EQ(presses, 0);
}

TEST_F(TouchTest, AlertsAreModalAndStack) {
  int below = 0;
  button(scene(), "b", 40, 40).onRelease = [&] { ++below; };
  std::vector<int> pressed;
  const Lifetime owner;
  engine_->alerts().show("first", "one", {"OK"}, owner.owner(),
                         [&](int i) { pressed.push_back(10 + i); });
  engine_->alerts().show("second", "two", {"No", "Yes"}, owner.owner(),
                         [&](int i) { pressed.push_back(20 + i); });

  // The tap lands on neither the button below nor an answer of an alert: both alerts stay open.
  driver_->tapAt({40, 40});
  EXPECT_EQ(below, 0);
  ASSERT_EQ(engine_->alerts().count(), 2u);
  EXPECT_EQ(engine_->alerts().open()[1].title, "second");

  // Presses go to the newest alert. "Yes" is index 1 of the second, giving 20 + 1 = 21; index 0
  // then answers the first, giving 10; with none left, press returns false.
  EXPECT_TRUE(engine_->alerts().press("Yes"));
  EXPECT_TRUE(engine_->alerts().press(0));
  EXPECT_FALSE(engine_->alerts().press(0));
  EXPECT_EQ(pressed, (std::vector<int>{21, 10}));
  engine_->frame(0);
  driver_->tapAt({40, 40});
  EXPECT_EQ(below, 1);
}

TEST_F(TouchTest, AnAlertWhoseOwnerHasGoneClosesWithoutItsCallback) {
  int pressed = 0;
  // Held by pointer so that the owner can end while its alert is still open.
  auto owner = std::make_unique<Lifetime>();
  engine_->alerts().show("Lumora 3", "?", {"OK"}, owner->owner(), [&](int) { ++pressed; });
  owner.reset();
  EXPECT_TRUE(engine_->alerts().press("OK"));
  EXPECT_EQ(engine_->alerts().count(), 0u);
  EXPECT_EQ(pressed, 0);
}

}  // namespace
}  // namespace engine::testing
