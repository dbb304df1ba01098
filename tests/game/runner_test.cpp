#include <algorithm>
#include <filesystem>

#include "fixture.hpp"
#include "screens/run/runner.hpp"

namespace lumora::testing {
namespace {

using runner::Runner;

// Runners built on a bare layer in the middle of the screen, as the run screen places its own.
class RunnerTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    layer_ = &engine().display().group(engine().stage().scene());
    layer_->setPosition(appData().xCo, appData().yCo);
  }

  Runner& runner(int chaid = 1, const std::string& fbid = "1001") {
    const std::string n = std::to_string(chaid);
    return runner::addImage(game(), *layer_, "assets/char/char" + n + ".json",
                            "assets/char/char" + n + ".png", fbid, {.chaid = chaid});
  }

  // Answers the face download; it is delivered in the next frame, which also starts the bob.
  void answerFace(const std::string& fbid = "1001") {
    ASSERT_TRUE(net().respond(fbid + "/picture", pngBytes()));
  }

  // The top of the face's bob: 105 above the runner's origin, or lower for a short figure.
  static float faceHigh(const Runner& r) {
    const float top = r.body()->boundsInParent().y;
    return std::max(-105.0f, top + 4 - 30);
  }

  engine::Group* layer_ = nullptr;
};

TEST_F(RunnerTest, PlaysTheSequenceOfItsSpeedWithSmokeOnlyAtTopSpeed) {
  struct Case {
    double speed;
    const char* sequence;
    double frameMs;  // a twelfth of the sequence
    bool smoke;
    double bobMs;
  } cases[] = {
      {10, "10", 50, false, 550},
      {20, "20", 500.0 / 12, false, 450},
      {30, "30", 400.0 / 12, false, 350},
      {40, "40", 25, true, 250},
      // Speeds the game does not name: the nearest slower sequence, the slowest bob, no smoke.
      {0, "10", 50, false, 550},
      {25, "20", 500.0 / 12, false, 550},
      {45, "40", 25, false, 550},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    me().speed = c.speed;
    Runner& r = runner();
    ASSERT_NE(r.body(), nullptr);
    EXPECT_EQ(r.body()->sequence(), c.sequence);
    EXPECT_TRUE(r.body()->playing());
    EXPECT_DOUBLE_EQ(r.body()->frameMs(), c.frameMs);
    EXPECT_EQ(r.smoke() != nullptr, c.smoke);

    answerFace();
    // Out and back, one leg each way, at the pace of the speed.
    driver().advance(c.bobMs);
    ASSERT_NE(r.face(), nullptr);
    EXPECT_NEAR(r.face()->y, faceHigh(r) + 10, 0.05);
    driver().advance(c.bobMs);
    EXPECT_NEAR(r.face()->y, faceHigh(r), 0.05);
    runner::removeThis(&r);
    step();
  }
}

TEST_F(RunnerTest, AtTopSpeedRunsTwelveFramesIn300MsAndSmokesAtItsFeet) {
  me().speed = 40;
  Runner& r = runner(9);
  EXPECT_EQ(r.body()->frame(), 1);
  // At 25 ms a frame, 290 ms falls in frame 12, from 275 to 300, and 310 ms is in frame 1 of the
  // next round.
  driver().advance(290);
  EXPECT_EQ(r.body()->frame(), 12);
  driver().advance(20);
  EXPECT_EQ(r.body()->frame(), 1) << "the run loops";

  engine::Sprite& smoke = *r.smoke();
  EXPECT_EQ(smoke.sheet().imageFile(), "assets/char/smoke.png");
  EXPECT_EQ(smoke.sequence(), "40");
  EXPECT_DOUBLE_EQ(smoke.frameMs(), 100.0 / 7);
  EXPECT_TRUE(smoke.playing());
  EXPECT_FLOAT_EQ(smoke.xScale, 0.5f);
  // Its bottom centre 3 right of the origin and half the figure's unscaled height (186) below.
  const engine::Rect b = smoke.boundsInParent();
  EXPECT_FLOAT_EQ(b.centre().x, 3);
  EXPECT_FLOAT_EQ(b.bottom(), 93);

  answerFace();
  step();
  // Figure, smoke, face: bottom to top.
  ASSERT_EQ(r.count(), 3u);
  EXPECT_EQ(r.childAt(0), r.body());
  EXPECT_EQ(r.childAt(1), r.smoke());
  EXPECT_EQ(r.childAt(2), r.face());
}

TEST_F(RunnerTest, EachCharacterStandsAtItsOffset) {
  me().speed = 10;
  struct Case {
    int chaid;
    float offset;
  } cases[] = {{3, -2}, {4, 0}, {9, 15}, {11, 15}, {1, 5}, {0, 0}, {12, 0}};
  for (const auto& c : cases) {
    // Characters outside the cast use the first sheet; only the offset is under test.
    const int sheet = c.chaid >= 1 && c.chaid <= 11 ? c.chaid : 1;
    const std::string n = std::to_string(sheet);
    Runner& r = runner::addImage(game(), *layer_, "assets/char/char" + n + ".json",
                                 "assets/char/char" + n + ".png", "1001", {.chaid = c.chaid});
    ASSERT_NE(r.body(), nullptr) << c.chaid;
    EXPECT_FLOAT_EQ(r.body()->worldBounds().centre().y - appData().yCo, c.offset) << c.chaid;
    EXPECT_FLOAT_EQ(r.body()->xScale, 0.8f);
  }
}

// Every figure's face sits on its neck all through its bob: its lower edge never above the top
// of the figure's frame, where the neck ends, and never more than half the face below it.
TEST_F(RunnerTest, EveryFaceSitsOnItsNeckThroughItsBob) {
  me().speed = 40;
  for (int chaid = 1; chaid <= 11; ++chaid) {
    SCOPED_TRACE(chaid);
    Runner& r = runner(chaid, "1001");
    answerFace();
    step();
    ASSERT_NE(r.face(), nullptr);
    const float neckTop = r.body()->boundsInParent().y;
    for (int leg = 0; leg < 4; ++leg) {
      const engine::Rect face = r.face()->boundsInParent();
      EXPECT_GE(face.bottom(), neckTop) << "a gap between face and neck";
      EXPECT_LE(face.bottom(), neckTop + 30);
      EXPECT_GE(face.centre().y, -105.5f) << "never above where the face belongs";
      driver().advance(125);
    }
    runner::removeThis(&r);
    step();
  }
}

TEST_F(RunnerTest, FaceArrivesFadedInMaskedAndSizedAboveTheHead) {
  me().speed = 30;
  Runner& r = runner(1, "1001");
  EXPECT_EQ(r.face(), nullptr) << "no face before the picture arrives";
  EXPECT_EQ(lastUrl(), game().facebook->pictureUrl("1001", std::nullopt));
  EXPECT_EQ(lastUrl().find('?'), std::string::npos);

  answerFace();
  step();
  engine::Image& face = *r.face();
  EXPECT_EQ(face.file(), "fb_1001.jpg");
  EXPECT_EQ(face.folder(), engine::Folder::Temporary);
  EXPECT_TRUE(
      std::filesystem::exists(engine().paths().file(engine::Folder::Temporary, face.file())));
  ASSERT_TRUE(face.mask.has_value());
  EXPECT_EQ(face.mask->file, "assets/pic-face-mask.png");
  EXPECT_LT(face.alpha, 0.1f);
  const engine::Rect b = face.boundsInParent();
  EXPECT_FLOAT_EQ(b.width, 60);
  EXPECT_FLOAT_EQ(b.height, 60);
  EXPECT_FLOAT_EQ(b.centre().x, 0);
  EXPECT_NEAR(b.centre().y, faceHigh(r), 1) << "one frame into its first leg";

  driver().advance(1000);
  EXPECT_FLOAT_EQ(face.alpha, 1);
}

TEST_F(RunnerTest, EachBobLegTakesThePaceOfTheSpeedAtItsStart) {
  me().speed = 40;
  Runner& r = runner();
  answerFace();
  const float high = faceHigh(r);
  driver().advance(125);
  EXPECT_NEAR(r.face()->y, high + 5, 0.1);
  me().speed = 10;  // a drink in the middle of a leg
  driver().advance(125);
  EXPECT_NEAR(r.face()->y, high + 10, 0.05) << "the leg under way keeps its pace";
  driver().advance(275);
  EXPECT_NEAR(r.face()->y, high + 5, 0.1) << "the next leg takes 550 ms";
  driver().advance(275);
  EXPECT_NEAR(r.face()->y, high, 0.05);
}

TEST_F(RunnerTest, FailedFaceDownloadLeavesNoFaceAndNoBob) {
  // Top speed is used so that there is smoke too: the count of 2 then shows that the face alone is
  // missing.
  me().speed = 40;
  Runner& r = runner();
  failRequest("1001/picture");
  driver().advance(1000);
  EXPECT_EQ(r.face(), nullptr);
  EXPECT_EQ(r.count(), 2u) << "figure and smoke only";
  // With no face there is nothing to bob, so no tween may be left running.
  EXPECT_EQ(engine().tweens().active(), 0u);
  EXPECT_TRUE(r.body()->playing()) << "the runner still runs";
}

TEST_F(RunnerTest, RemovingStopsEverythingAndDropsALateFace) {
  me().speed = 40;
  Runner& bobbing = runner(1, "1001");
  answerFace("1001");
  step();
  Runner& waiting = runner(2, "1002");
  ASSERT_GT(engine().tweens().active(), 0u);

  runner::removeThis(&bobbing);
  runner::removeThis(&waiting);
  runner::removeThis(nullptr);
  EXPECT_EQ(layer_->count(), 0u);
  reply("1002/picture", pngBytes());
  driver().advance(1000);
  EXPECT_EQ(layer_->count(), 0u);
  EXPECT_EQ(engine().tweens().active(), 0u);
  EXPECT_FALSE(
      std::filesystem::exists(engine().paths().file(engine::Folder::Temporary, "fb_1002.jpg")));
}

}  // namespace
}  // namespace lumora::testing
