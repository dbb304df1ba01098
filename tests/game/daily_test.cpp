// The daily prize as it greets the player on the run screen: what it asks, what it credits,
// the ticks and slots it shows, and what it leaves for the next visit.
#include <algorithm>

#include "fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// Ends in a slash, so a script name is appended directly.
const std::string kHost = "http://127.0.0.1:8080/";

// The five prizes, keyed by slot number as text. Toolid 0 stands for coins. Slot 4 has its id and
// count as text where the others have numbers, so both forms are read in every test that shows the
// series.
json series() {
  auto coins = [](int n) {
    return json{{"toolid", 0}, {"name", "เหรียญทอง"}, {"num", n}, {"pic", "images/coin.png"}};
  };
  return {{"1", coins(50)},
          {"2", {{"toolid", 1}, {"name", "แปรงสีฟัน"}, {"num", 1}, {"pic", "images/special/01.png"}}},
          {"3", coins(100)},
          {"4",
           {{"toolid", "10"},
            {"name", "เครื่องดื่มเกลือแร่"},
            {"num", "1"},
            {"pic", "images/special/10.png"}}},
          {"5", coins(300)}};
}

// Status "true" means the present is granted by this very reply, "false" that it was granted
// before. The present is today's prize alone, daily is the slot reached, and prize is the whole
// series.
json dailyReply(const std::string& status, const json& present, const json& daily) {
  return {{"status", status}, {"present", present}, {"daily", daily}, {"prize", series()}};
}

// Starts each test with the daily flag at "true", which makes the run screen open the panel. The
// helpers read the panel's nodes directly, so a test compares what the player would see with the
// coins and tools stored in the player's record.
class DailyTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().daily = "true";
  }
  // Enters the run screen, which opens the panel and asks for today's prize.
  void enter() {
    // The run screen must be entered first, since that sends the request answered on the next
    // line. The default run data holds 1000 coins, the base of the totals below.
    go("playGame");
    reply("load-my-data.php", runData().dump());
  }
  void answer(const json& body) { reply("load-daily.php", body.dump()); }

  engine::Group& panel() { return *game().run.popupDaily.get(); }
  // Looks the ticks up in the panel itself, which also returns hidden ones; the visible flag then
  // tells which slots count. Slots 1 to 3 ticked give {1, 2, 3}.
  std::vector<int> ticks() {
    std::vector<int> out;
    for (int k = 1; k <= 5; ++k) {
      if (panel().find("dailyTick" + std::to_string(k))->visible) out.push_back(k);
    }
    return out;
  }
  // The texts and the picture a slot shows, top to bottom.
  std::vector<std::string> slot(int k) {
    std::vector<std::string> out;
    std::vector<const engine::Node*> nodes;
    collect(*panel().find("dailySlot" + std::to_string(k)), nodes);
    for (const auto* n : nodes) {
      if (const auto* t = dynamic_cast<const engine::Text*>(n)) out.push_back(t->text());
      if (const auto* i = dynamic_cast<const engine::Image*>(n)) {
        // An image reads as its file and its size cut to whole units, such as "0.png 70x70".
        out.push_back(i->file() + " " + std::to_string(static_cast<int>(i->width())) + "x" +
                      std::to_string(static_cast<int>(i->height())));
      }
    }
    return out;
  }
  // Adds a node before its children and goes through the children in order. The expected lists in
  // the tests rely on this order. Visibility is not looked at, so hidden nodes are collected too.
  static void collect(const engine::Node& node, std::vector<const engine::Node*>& out) {
    out.push_back(&node);
    if (const auto* g = dynamic_cast<const engine::Group*>(&node)) {
      for (const auto& c : g->children())
        collect(*c, out);
    }
  }
  // Returns the first text on the run screen that starts with "x ", or an empty string if there is
  // none. The search with rfind at position 0 is a test for that prefix.
  std::string coinText() {
    std::vector<const engine::Node*> nodes;
    collect(engine().composer().screen("playGame")->view(), nodes);
    for (const auto* n : nodes) {
      const auto* t = dynamic_cast<const engine::Text*>(n);
      if (t && t->text().rfind("x ", 0) == 0) return t->text();
    }
    return "";
  }
};

TEST_F(DailyTest, ACoinPresentIsCountedAndTheSeriesShown) {
  // A tool already held shows that a coin present leaves the inventory as it was.
  me().tool = {{"7", 2, "images/special/07.png", json::object()}};
  enter();
  EXPECT_EQ(lastUrl(), kHost + "load-daily.php?force&fbid=100");
  EXPECT_TRUE(shown("popupDaily"));
  EXPECT_TRUE(shown("popupLoad"));

  answer(dailyReply("true", {{"toolid", "0"}, {"num", "50"}, {"pic", "images/coin.png"}}, 1));
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(me().coin, 1050);
  EXPECT_EQ(coinText(), "x 1,050");
  ASSERT_EQ(me().tool.size(), 1u);
  EXPECT_EQ(me().tool[0].num, 2);
  EXPECT_EQ(me().daily, "false");
  EXPECT_EQ(ticks(), std::vector<int>{1});

  // No picture has been answered yet, so the slots show only name and count.
  EXPECT_EQ(slot(2), (std::vector<std::string>{"แปรงสีฟัน", "1"}));
  EXPECT_EQ(slot(4), (std::vector<std::string>{"เครื่องดื่มเกลือแร่", "1"}));
  // The three coin prizes share one picture, fetched once.
  EXPECT_EQ(sentCount("images/coin.png"), 1u);
  EXPECT_EQ(sentCount("images/special/01.png"), 1u);
  // This one answer must fill slots 1, 3 and 5. The picture is a single pixel, so the 70x70
  // expected below is the size it is drawn at and not its own.
  reply("images/coin.png", pngBytes());
  reply("images/special/01.png", pngBytes());
  failRequest("images/special/10.png");
  for (int k : {1, 3, 5})
    EXPECT_EQ(slot(k).front(), "0.png 70x70") << "slot " << k;
  EXPECT_EQ(slot(1), (std::vector<std::string>{"0.png 70x70", "เหรียญทอง", "50"}));
  EXPECT_EQ(slot(2), (std::vector<std::string>{"1.png 70x70", "แปรงสีฟัน", "1"}));
  EXPECT_EQ(slot(4), (std::vector<std::string>{"เครื่องดื่มเกลือแร่", "1"}))
      << "a picture that failed leaves the name and count";
}

// The inventory before the present, and the id, count and picture of each tool expected after it,
// in inventory order.
struct ToolCase {
  const char* name;
  std::vector<ToolEntry> held;
  std::vector<std::tuple<std::string, long, std::string>> expected;
};
// GoogleTest finds this by the parameter's namespace and prints the case name in its messages
// instead of the raw bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
  *os << c.name;
}

class DailyToolTest : public DailyTest, public ::testing::WithParamInterface<ToolCase> {};

// The present is two of tool 1. Its id comes as a number while the inventory keeps ids as text,
// and the two must still match: 3 held become 5 in the same entry, and a tool not yet held is
// added at the end.
TEST_P(DailyToolTest, AToolPresentJoinsTheInventory) {
  me().tool = GetParam().held;
  enter();
  answer(dailyReply("true", {{"toolid", 1}, {"num", "2"}, {"pic", "images/special/01.png"}}, 2));
  std::vector<std::tuple<std::string, long, std::string>> tools;
  for (const auto& t : me().tool)
    tools.emplace_back(t.toolid, t.num, t.pic);
  EXPECT_EQ(tools, GetParam().expected);
  EXPECT_EQ(me().coin, 1000);
  EXPECT_EQ(coinText(), "x 1,000");
  EXPECT_EQ(ticks(), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Presents, DailyToolTest,
    ::testing::Values(ToolCase{"NotYetHeld",
                               {{"7", 1, "images/special/07.png", json::object()}},
                               {{"7", 1, "images/special/07.png"},
                                {"1", 2, "images/special/01.png"}}},
                      ToolCase{"Held",
                               {{"1", 3, "images/special/01.png", json::object()}},
                               {{"1", 5, "images/special/01.png"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The slot reached is kept as raw JSON so that a case can also send text, a fraction or null.
struct TickCase {
  const char* name;
  json daily;
  std::vector<int> ticks;
};
void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.name;
}

class DailyTickTest : public DailyTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(DailyTickTest, TicksTheSlotsReached) {
  enter();
  // If this present were credited again, the coins would read 1050.
  answer(dailyReply("false", {{"toolid", "0"}, {"num", 50}}, GetParam().daily));
  EXPECT_EQ(ticks(), GetParam().ticks);
  // A present granted before is not granted again, yet the series shows.
  EXPECT_EQ(me().coin, 1000);
  // A reply that grants nothing still settles the day, just as a grant does.
  EXPECT_EQ(me().daily, "false");
  EXPECT_EQ(slot(3).back(), "100");
}

// A number past the last slot ticks nothing instead of being cut to 5. Text holding a whole number
// counts as that number, while 2.5 and null tick nothing.
INSTANTIATE_TEST_SUITE_P(Slots, DailyTickTest,
                         ::testing::Values(TickCase{"None", 0, {}}, TickCase{"Three", 3, {1, 2, 3}},
                                           TickCase{"All", 5, {1, 2, 3, 4, 5}},
                                           TickCase{"Six", 6, {}},
                                           TickCase{"ThreeAsText", "3", {1, 2, 3}},
                                           TickCase{"NotWhole", 2.5, {}},
                                           TickCase{"Missing", nullptr, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The third reply says the present was granted but gives no count, so it must be treated like the
// other failures.
TEST_F(DailyTest, AFailedLoadCreditsNothingAndTheNextVisitAsksAgain) {
  const std::pair<const char*, std::string> failures[] = {
      {"transport", ""},
      {"not JSON", "<html>"},
      {"granted but unreadable", R"({"status":"true","present":{"toolid":"0"},"daily":1})"},
  };
  // All three failures run in one game, one after the other. Each has to leave the daily flag at
  // "true", or the next enter() would find no panel and no request to answer.
  for (const auto& [name, body] : failures) {
    SCOPED_TRACE(name);
    enter();
    if (body.empty()) {
      failRequest("load-daily.php");
    } else {
      reply("load-daily.php", body);
    }
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_TRUE(shown("popupDaily"));
    EXPECT_EQ(me().daily, "true");
    EXPECT_EQ(me().coin, 1000);
    EXPECT_TRUE(ticks().empty());
    EXPECT_TRUE(slot(1).empty());
    ASSERT_TRUE(tap("backButton"));
    EXPECT_FALSE(shown("popupDaily"));
    EXPECT_TRUE(enabled("btn_drink"));
    // Leaving the screen makes the next enter() a new visit, which sends its own request; the
    // three visits add up to the count checked at the end.
    go("home");
  }
  EXPECT_EQ(sentCount("load-daily.php"), 3u);
}

TEST_F(DailyTest, TheCloseButtonWaitsForTheReplyThenFreesEverythingBeneath) {
  enter();
  EXPECT_FALSE(enabled("btn_drink"));
  EXPECT_FALSE(enabled("btn_map"));
  EXPECT_FALSE(enabled("btn_invite"));
  // The overlay takes taps while the prize is on its way.
  EXPECT_FALSE(tap("backButton"));
  EXPECT_TRUE(shown("popupDaily"));
  // The 20 coins come on top of the starting 1000. The total is checked again after closing, to
  // show that the close button credits nothing more.
  answer(dailyReply("true", {{"toolid", ""}, {"num", 20}}, 4));
  EXPECT_EQ(me().coin, 1020);
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(tap("backButton")) << "a closed panel takes no second tap";
  EXPECT_FALSE(shown("popupDaily"));
  for (const char* id : {"btn_drink", "btn_message", "btn_map", "btn_home", "btn_invite"})
    EXPECT_TRUE(enabled(id)) << id;
  EXPECT_EQ(me().coin, 1020);
  EXPECT_EQ(sentCount("load-daily.php"), 1u);
}

}  // namespace
}  // namespace lumora::testing
