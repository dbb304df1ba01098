// The automation driver: JSON command lines in, one JSON reply line each out.
#include "engine/automation.hpp"

#include <sstream>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

using nlohmann::json;

// The screen that the commands act on. The order of creation matters: the tree test expects the
// start button as child 1 and the hidden one as child 3. The counters show whether a command
// really reached a handler, whatever its reply says.
class DemoScreen : public Screen {
 public:
  void create(Group& view) override {
    Rectangle& back = view.add<Rectangle>(320, 570);
    back.setAnchor(0, 0);
    Button& start = view.add<Button>(Button::Pictures{"start.png", ""}, Size{80, 40});
    start.id = "startButton";
    start.setPosition(160, 300);
    start.onRelease = [this] { ++starts; };
    TextField& name = view.add<TextField>(200, 30);
    name.id = "firstname";
    name.setPosition(160, 100);
    name.onSubmit = [this] { ++submits; };
    Button& hidden = view.add<Button>(Button::Pictures{"x.png", ""}, Size{40, 40});
    hidden.id = "hiddenButton";
    hidden.visible = false;
  }
  int starts = 0;
  int submits = 0;
};

// Shows DemoScreen as "home" and hands command lines straight to Automation, so a test can compare
// the reply with what happened in the engine or on the screen. The base constructor has built
// engine_ before these members are initialised, and they are destroyed before the base destructor
// resets it.
class AutomationTest : public EngineFixture {
 protected:
  AutomationTest() {
    engine_->composer().define("home", [this] {
      auto s = std::make_unique<DemoScreen>();
      // Ownership leaves with the returned pointer, so screen_ only borrows the screen and is good
      // for as long as the composer keeps it.
      screen_ = s.get();
      return s;
    });
    engine_->composer().gotoScreen("home");
    driver_->advance(0.1);
  }

  json send(const std::string& line) { return automation_->handle(line); }
  // Replaces the driver with one that uses the given hooks. What the engine itself holds, such as
  // the list of opened pages, carries over because engine_ stays the same.
  void hooks(AutomationHooks h) {
    automation_ = std::make_unique<Automation>(*engine_, std::move(h));
  }

  DemoScreen* screen_ = nullptr;
  std::unique_ptr<Automation> automation_ =
      std::make_unique<Automation>(*engine_, AutomationHooks{});
};

TEST_F(AutomationTest, BadLinesGetAnErrorAndTheDriverKeepsGoing) {
  // The lines go from broken JSON through wrong shapes and unknown commands to known commands with
  // missing, mistyped or out-of-range arguments. The alert line fails because no alert is showing,
  // and the screenshot to a good path fails because this driver was given no screenshot hook.
  const char* lines[] = {
      "not json",
      "[1, 2]",
      "{}",
      R"({"cmd": 5})",
      R"({"cmd": "fly"})",
      R"({"cmd": "tap"})",
      R"({"cmd": "tap", "id": "hiddenButton"})",
      R"({"cmd": "tap", "id": "nothingHere"})",
      R"({"cmd": "tap", "x": "10", "y": 10})",
      R"({"cmd": "touch", "id": "startButton", "phase": "pressed"})",
      R"({"cmd": "touch", "id": "startButton"})",
      R"({"cmd": "type", "id": "startButton", "text": "x"})",
      R"({"cmd": "type", "id": "firstname"})",
      R"({"cmd": "submit", "id": "nothingHere"})",
      R"({"cmd": "advance", "ms": -5})",
      R"({"cmd": "advance", "ms": "10"})",
      R"({"cmd": "advance"})",
      R"({"cmd": "settle", "timeout_ms": -1})",
      R"({"cmd": "alert", "button": "OK"})",
      R"({"cmd": "screenshot", "path": "/tmp/x.png"})",
      R"({"cmd": "screenshot"})",
  };
  for (const char* line : lines) {
    const json reply = send(line);
    // The default is true so that a reply without "ok" fails the check too.
    EXPECT_EQ(reply.value("ok", true), false) << line;
    // The contains test must come first: on a const json, operator[] may not be used with a
    // missing key.
    EXPECT_TRUE(reply.contains("error") && reply["error"].is_string() &&
                !reply["error"].get<std::string>().empty())
        << line;
  }
  // Neither the refused taps nor the refused touches on the start button may have set off its
  // handler.
  EXPECT_EQ(screen_->starts, 0);
  EXPECT_EQ(send(R"({"cmd":"tap","id":"startButton"})")["ok"], true) << "still serving";
}

TEST_F(AutomationTest, ServeAnswersEachLineOnOneLineUntilQuit) {
  // Seven lines go in and four replies come out: the empty line and the one of blanks are skipped
  // without a reply, "broken" gets an error, and the tap after quit is never run.
  std::istringstream in(
      "{\"cmd\":\"tree\"}\n\n  \nbroken\n{\"cmd\":\"tap\",\"id\":\"startButton\"}\n"
      "{\"cmd\":\"quit\"}\n{\"cmd\":\"tap\",\"id\":\"startButton\"}\n");
  std::ostringstream out;
  automation_->serve(in, out);

  std::istringstream replies(out.str());
  std::vector<json> got;
  // Parsing line by line also proves that no reply is spread over several lines, since a part of
  // one would not parse and json::parse would throw.
  for (std::string line; std::getline(replies, line);)
    got.push_back(json::parse(line));
  ASSERT_EQ(got.size(), 4u) << out.str();
  EXPECT_EQ(got[0]["ok"], true);
  EXPECT_EQ(got[1]["ok"], false);
  EXPECT_EQ(got[2]["hit"], "startButton");
  EXPECT_EQ(got[3], (json{{"ok", true}}));
  EXPECT_TRUE(automation_->quitRequested());
  EXPECT_EQ(screen_->starts, 1) << "nothing runs after quit";
}

TEST_F(AutomationTest, TreeNamesTheScreenAndDescribesItsNodes) {
  const json reply = send(R"({"cmd":"tree"})");
  EXPECT_EQ(reply["screen"], "home");
  const json& tree = reply["tree"];
  EXPECT_EQ(tree["type"], "group");
  EXPECT_EQ(tree["id"], "home");
  // ASSERT rather than EXPECT, because the const lookups by index below need all four children to
  // be there.
  ASSERT_EQ(tree["children"].size(), 4u);
  const json& start = tree["children"][1];
  EXPECT_EQ(start["type"], "button");
  EXPECT_EQ(start["id"], "startButton");
  EXPECT_EQ(start["image"], "start.png");
  // The tree gives the left edge, not the position that was set: 160 less half the width of 80 is
  // 120.
  EXPECT_EQ(start["x"], 120);
  EXPECT_EQ(start["enabled"], true);
  // A hidden object stays in the tree and is marked as not shown, though a tap on its id is
  // refused.
  EXPECT_EQ(tree["children"][3]["shown"], false);
}

TEST_F(AutomationTest, TapsAndTouchesReportWhatTookThem) {
  EXPECT_EQ(send(R"({"cmd":"tap","id":"startButton"})")["hit"], "startButton");
  EXPECT_EQ(screen_->starts, 1);
  // The same button by coordinates: 160, 300 is where DemoScreen put its centre.
  EXPECT_EQ(send(R"({"cmd":"tap","x":160,"y":300})")["hit"], "startButton");
  // This point lies on the background rectangle, which takes no touches. The tap still succeeds,
  // and "hit" is present as null rather than left out.
  EXPECT_EQ(send(R"({"cmd":"tap","x":5,"y":5})"), (json{{"ok", true}, {"hit", nullptr}}));
  EXPECT_EQ(screen_->starts, 2);

  // A finger that slides off and lifts elsewhere releases nothing.
  EXPECT_EQ(send(R"({"cmd":"touch","id":"startButton","phase":"began"})")["hit"], "startButton");
  EXPECT_EQ(send(R"({"cmd":"touch","x":10,"y":10,"phase":"moved"})")["ok"], true);
  // The reply names the button although the finger lifts at 10, 10, because the touch stays with
  // the object that took its "began". The count stays at 2, as the lift is outside the button.
  EXPECT_EQ(send(R"({"cmd":"touch","x":10,"y":10,"phase":"ended"})")["hit"], "startButton");
  EXPECT_EQ(screen_->starts, 2);
}

TEST_F(AutomationTest, TypeAndSubmitWorkOnTextFields) {
  EXPECT_EQ(send(R"({"cmd":"type","id":"firstname","text":"สมชาย"})"), (json{{"ok", true}}));
  EXPECT_EQ(send(R"({"cmd":"submit","id":"firstname"})")["ok"], true);
  // The cast is unchecked and find's result is used directly; both rely on DemoScreen having made
  // "firstname" a TextField.
  const auto& field = static_cast<TextField&>(*driver_->find("firstname"));
  EXPECT_EQ(field.text(), "สมชาย");
  EXPECT_EQ(screen_->submits, 1);
  EXPECT_FALSE(field.editing()) << "the return key ends editing";
}

TEST_F(AutomationTest, AdvanceMovesTheVirtualClockAndSettleReportsWhatIsPending) {
  const double before = engine_->now();
  EXPECT_EQ(send(R"({"cmd":"advance","ms":250})")["ok"], true);
  EXPECT_NEAR(engine_->now() - before, 250, 1e-6);
  // Zero is a valid step; only negative or non-numeric values are refused.
  EXPECT_EQ(send(R"({"cmd":"advance","ms":0})")["ok"], true);

  EXPECT_EQ(send(R"({"cmd":"settle"})")["pending"], 0);
  // The scripted transport has been given no answer for this address, so the request stays open.
  // With a timeout of 0, settle reports it as pending instead of waiting for it.
  engine_->http().get("http://127.0.0.1/held", engine_->stage().root().lifetime(),
                      [](const HttpResponse&) {});
  EXPECT_EQ(send(R"({"cmd":"settle","timeout_ms":0})")["pending"], 1);
}

TEST_F(AutomationTest, AlertsAreListedAndPressedByLabelOrIndex) {
  std::vector<int> pressed;
  // The alerts are tied to this owner, so it has to live until both have been pressed.
  const Lifetime owner;
  engine_->alerts().show("Lumora 3", "ยังไม่เหนื่อยเลย", {"OK"}, owner.owner(),
                         [&](int i) { pressed.push_back(i); });
  engine_->alerts().show("ข้อความแจ้งเตือน", "?", {"ยกเลิก", "ตกลง"}, owner.owner(),
                         [&](int i) { pressed.push_back(i); });
  const json list = send(R"({"cmd":"alerts"})")["alerts"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0],
            (json{{"title", "Lumora 3"}, {"message", "ยังไม่เหนื่อยเลย"}, {"buttons", {"OK"}}}));
  EXPECT_EQ(list[1]["buttons"], (json{"ยกเลิก", "ตกลง"}));

  // "OK" belongs to the older alert. A press looks only at the newest one, whose labels differ, so
  // it is refused and closes nothing.
  EXPECT_EQ(send(R"({"cmd":"alert","button":"OK"})")["ok"], false) << "only the newest alert";
  // The index counts from 0, so an alert with two buttons accepts only 0 and 1.
  EXPECT_EQ(send(R"({"cmd":"alert","button":5})")["ok"], false);
  // The label is the newest alert's second button, so its callback gets 1. That closes the alert
  // and uncovers the older one, where index 0 is then "OK"; hence the order {1, 0}.
  EXPECT_EQ(send(R"({"cmd":"alert","button":"ตกลง"})")["ok"], true);
  EXPECT_EQ(send(R"({"cmd":"alert","button":0})")["ok"], true);
  EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
  EXPECT_EQ(send(R"({"cmd":"alerts"})")["alerts"], json::array());
}

TEST_F(AutomationTest, StateComesFromTheGameWithDefaultsFromTheEngine) {
  engine_->browser().open("https://example.org/page");
  // Without a state hook the reply still has every key, with null or empty values for what only
  // the game could know.
  EXPECT_EQ(send(R"({"cmd":"state"})"), (json{{"ok", true},
                                              {"appData", nullptr},
                                              {"sound", {{"playing", json::array()}}},
                                              {"opened", {"https://example.org/page"}}}));
  // The hook returns no "opened", yet the reply below must list the page: that part comes from the
  // engine's browser whatever the hook supplies.
  hooks({.state = [] {
    return json{{"appData", {{"checkMember", true}}}, {"sound", {{"playing", {2}}}}};
  }});
  const json reply = send(R"({"cmd":"state"})");
  EXPECT_EQ(reply["appData"]["checkMember"], true);
  EXPECT_EQ(reply["sound"]["playing"], (json{2}));
  EXPECT_EQ(reply["opened"], (json{"https://example.org/page"}));
}

TEST_F(AutomationTest, ScreenshotGoesThroughTheBackendsHook) {
  std::filesystem::path asked;
  // The hook reports failure by returning false and filling in error, and that sentence reaches
  // the reply unchanged.
  hooks({.screenshot = [&](const std::filesystem::path& p, std::string& error) {
    asked = p;
    if (p.filename() == "bad.png") {
      error = "The disk is full.";
      return false;
    }
    return true;
  }});
  EXPECT_EQ(send(R"({"cmd":"screenshot","path":"/tmp/shot.png"})"),
            (json{{"ok", true}, {"path", "/tmp/shot.png"}}));
  EXPECT_EQ(asked, "/tmp/shot.png");
  EXPECT_EQ(send(R"({"cmd":"screenshot","path":"/tmp/bad.png"})"),
            (json{{"ok", false}, {"error", "The disk is full."}}));
}

}  // namespace
}  // namespace engine::testing
