/*
 * Checks that callbacks tied to a screen visit, a display object or a bare Lifetime stop running
 * once that owner is gone, and that screen changes wait for the frame to end. The fixture defines
 * two screens, a and b, which append their steps and replies to one shared log. A test asks for
 * something, runs engine_->frame() to let it happen, answers the request through net_ and runs
 * another frame before it looks at the log or a flag. Further tests cover which file names a
 * download accepts and what a failed one leaves behind.
 */
#include <filesystem>
#include <fstream>

#include "engine/tween.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Logs each step as its name and the step, so one vector shows the order of steps across both
// screens.
class Visited : public Screen {
 public:
  explicit Visited(Engine& e, std::vector<std::string>& log) : engine_(e), log_(log) {}
  void create(Group& view) override {
    log_.push_back(name() + ".create");
    // The counter belongs to the view, so this pointer is good only while the view lives. create
    // runs once and enter at each visit, so a screen entered anew goes on with the same counter.
    counter_ = &view.add<Group>();
  }
  void enter() override {
    log_.push_back(name() + ".enter");
    // Each reply touches this visit's state; after the visit it must not run.
    engine_.http().get("http://h/" + name(), visit(), [this](const HttpResponse&) {
      log_.push_back(name() + ".reply");
      counter_->x += 1;
    });
  }
  void leave() override { log_.push_back(name() + ".leave"); }
  void destroy() override { log_.push_back(name() + ".destroy"); }

 private:
  Engine& engine_;
  std::vector<std::string>& log_;
  Group* counter_ = nullptr;
};

class LifetimeTest : public EngineFixture {
 protected:
  void SetUp() override {
    for (const char* n : {"a", "b"}) {
      // The factory captures the fixture and each screen keeps a reference to log_, so both must
      // outlive the composer's screens.
      engine_->composer().define(n, [this] { return std::make_unique<Visited>(*engine_, log_); });
    }
  }
  // The screens write to log_, so they must go before it does.
  void TearDown() override {
    driver_.reset();
    engine_.reset();
  }
  // As a member of the derived class it would be destroyed before the base's engine_, whose
  // screens still log their destroy; hence the reset in TearDown.
  std::vector<std::string> log_;
};

TEST_F(LifetimeTest, ScreenStepsRunAtTheFrameBoundaryInOrder) {
  engine_->composer().gotoScreen("a");
  EXPECT_TRUE(log_.empty()) << "nothing happens until the frame ends";
  engine_->frame(16);
  engine_->composer().gotoScreen("b");
  engine_->frame(16);
  engine_->composer().gotoScreen("b");  // through a relay to itself: left and entered anew
  engine_->frame(16);
  engine_->composer().gotoScreen("a");
  engine_->frame(16);
  // The third and fourth moves log no create: both views were built on the first visit and kept.
  EXPECT_EQ(log_, (std::vector<std::string>{"a.create", "a.enter", "a.leave", "b.create", "b.enter",
                                            "b.leave", "b.enter", "b.leave", "a.enter"}));
  EXPECT_EQ(engine_->composer().current(), "a");
  // Leaving b only hid its view; it was not removed, so screen("b") still finds it.
  EXPECT_TRUE(engine_->composer().screen("b")->view().visible == false);
}

TEST_F(LifetimeTest, AnUnknownScreenIsReportedAndChangesNothing) {
  std::vector<std::string> unknown;
  engine_->composer().onUnknownScreen = [&](const std::string& name) { unknown.push_back(name); };
  engine_->composer().gotoScreen("a");
  engine_->frame(16);
  engine_->composer().gotoScreen("nowhere");
  engine_->frame(16);
  EXPECT_EQ(unknown, std::vector<std::string>{"nowhere"});
  EXPECT_EQ(engine_->composer().current(), "a");
  EXPECT_EQ(log_, (std::vector<std::string>{"a.create", "a.enter"}));
}

TEST_F(LifetimeTest, ReplyAfterTheScreenWasLeftRunsNothing) {
  engine_->composer().gotoScreen("a");
  engine_->frame(16);
  engine_->composer().gotoScreen("b");
  engine_->frame(16);
  // The visit to a ended with the second frame, while b is still on show. The reply to b is the
  // control: it proves that replies do get through.
  ASSERT_TRUE(net_->respond("http://h/a", "{}"));
  ASSERT_TRUE(net_->respond("http://h/b", "{}"));
  engine_->frame(16);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.reply"), 0);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "b.reply"), 1);
}

TEST_F(LifetimeTest, RemovedScreenFreesItsViewAndDropsItsReplies) {
  engine_->composer().gotoScreen("a");
  engine_->frame(16);
  engine_->composer().gotoScreen("b");
  engine_->frame(16);
  engine_->composer().removeScreen("a");
  engine_->frame(16);
  EXPECT_EQ(engine_->composer().screen("a"), nullptr);
  // The handler for this reply would write to counter_, which went with the removed view.
  ASSERT_TRUE(net_->respond("http://h/a", "{}"));
  engine_->frame(16);  // under the sanitizers a run on freed memory would fail here
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.reply"), 0);
  // TearDown has not run yet, so this one destroy comes from removeScreen.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.destroy"), 1);
}

TEST_F(LifetimeTest, DownloadForARemovedObjectIsDropped) {
  Group& thumb = scene().add<Group>();
  bool called = false;
  // The callback is bound to thumb's own lifetime, so removing thumb before the answer comes must
  // silence it.
  engine_->downloads().fetch("http://h/pic", "fb_1.jpg", Folder::Temporary, thumb.lifetime(),
                             [&](bool) { called = true; });
  thumb.removeSelf();
  engine_->frame(16);
  ASSERT_TRUE(net_->respond("http://h/pic", "PNGDATA"));
  engine_->frame(16);
  EXPECT_FALSE(called);
}

TEST_F(LifetimeTest, TimerOfAGoneOwnerNeverFires) {
  bool fired = false;
  {
    Lifetime visit;
    // The owner ends with this block. The frame of 200 below goes well past the delay of 100, so a
    // timer still alive would fire in it.
    engine_->timers().after(100, visit.owner(), [&] { fired = true; });
  }
  engine_->frame(200);
  EXPECT_FALSE(fired);
}

TEST_F(LifetimeTest, HandlerMayRemoveItsOwnPanel) {
  Group& panel = scene().add<Group>();
  Button& close = button(panel, "closeButton", 50, 50);
  // The handler is stored in the button that it removes along with the panel, so freeing the panel
  // on the spot would destroy the closure while it runs.
  close.onRelease = [&panel] { panel.removeSelf(); };
  EXPECT_EQ(driver_->tap("closeButton").id(), "closeButton");
  // The button can't be found as soon as the handler has run, but the memory is only sure to be
  // freed after the next frame, when nothing is left buried.
  EXPECT_FALSE(driver_->find("closeButton"));
  engine_->frame(16);
  EXPECT_EQ(engine_->stage().buried(), 0u);
}

TEST_F(LifetimeTest, DownloadsRefuseNamesThatLeaveTheirFolder) {
  std::vector<bool> results;
  for (const char* name : {"../evil.jpg", "a/b.jpg", "a\\b.jpg", "..", "x\x01.jpg", ""}) {
    engine_->downloads().fetch("http://h/p", name, Folder::Temporary, scene().lifetime(),
                               [&](bool ok) { results.push_back(ok); });
  }
  // The explicit length keeps all seven bytes; without it the string would end at the zero byte
  // and be just "a".
  std::string nul("a\0b.jpg", 7);
  engine_->downloads().fetch("http://h/p", nul, Folder::Caches, scene().lifetime(),
                             [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(net_->log().empty()) << "a refused name sends nothing";
  engine_->frame(16);
  // Six names from the loop and the one with the zero byte make seven. A refusal still reaches the
  // callback, as false.
  EXPECT_EQ(results, std::vector<bool>(7, false));

  engine_->downloads().fetch("http://h/p", "fb_7.jpg", Folder::Temporary, scene().lifetime(),
                             [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(net_->respond("http://h/p", "BYTES"));
  engine_->frame(16);
  EXPECT_TRUE(results.back());
  std::ifstream in(dir_ / "data" / "tmp" / "fb_7.jpg");
  std::string body((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(body, "BYTES");
}

// An empty path is the sign of refusal. A resource name may hold subfolders, but a name in a data
// folder must be a bare file name, so "a/b.jpg" is refused there.
TEST(Paths, DataNamesThatLeaveTheirFolderNameNothingToRead) {
  const Paths paths("/res", "/data");
  EXPECT_EQ(paths.file(Folder::Caches, "7.jpg"), std::filesystem::path("/data/caches/7.jpg"));
  EXPECT_EQ(paths.file(Folder::Resource, "assets/bg/07.png"),
            std::filesystem::path("/res/assets/bg/07.png"));
  for (const char* name : {"../tmp/fb_1.jpg", "a/b.jpg", "..", ""}) {
    EXPECT_TRUE(paths.file(Folder::Temporary, name).empty()) << name;
  }
}

TEST_F(LifetimeTest, FailedDownloadWritesNothing) {
  // Starts as true, so the check below also proves that the callback ran.
  bool ok = true;
  engine_->downloads().fetch("http://h/p", "fb_8.jpg", Folder::Temporary, scene().lifetime(),
                             [&](bool r) { ok = r; });
  ASSERT_TRUE(net_->respond("http://h/p", "not found", 404));
  engine_->frame(16);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "tmp" / "fb_8.jpg"));
}

}  // namespace
}  // namespace engine::testing
