/*
 * Checks the mission rules as plain functions, with no server or database: a Mission and a
 * MissionProgress built by hand go in, and a reward, a yes or no, or a list of recipients comes
 * out. Two tables of cases drive the reward and the offer of help; the recipients have tests of
 * their own. All share the small mission from testMission, whose first tool is the toothbrush.
 */
#include <gtest/gtest.h>

#include "game/missions.hpp"

namespace lumora::server {
namespace {

// Two toothbrushes and a floss.
Mission testMission() {
  Mission m;
  m.id = 4;
  // Each pair is a tool id and how many are needed: two of tool 1, one of tool 3.
  m.tools = {{1, 2}, {3, 1}};
  return m;
}

struct HandInCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters and
  // digits.
  const char* name;
  std::map<int, std::int64_t> held;
  bool completed;
  bool granted;
};
// googletest finds this by argument type and prints the name on failure; without it the struct
// would show up as raw bytes.
void PrintTo(const HandInCase& c, std::ostream* os) {
  *os << c.name;
}

class MissionRewardTest : public ::testing::TestWithParam<HandInCase> {};

// Every tool must reach its own count, and a surplus of one does not make up for another. Tools
// the mission does not ask for, like 9 in MoreThanEnough, change nothing, and a completed mission
// pays nothing even with everything in hand.
TEST_P(MissionRewardTest, PaysOnceForEveryToolInHand) {
  const HandInCase& c = GetParam();
  MissionProgress progress;
  progress.held = c.held;
  progress.completed = c.completed;
  const MissionReward reward = missionReward(testMission(), progress, Settings{});
  EXPECT_EQ(reward.granted, c.granted);
  // 300 is the reward under default Settings; without a grant the coin must be 0, so a caller
  // cannot pay by looking at coin alone.
  EXPECT_EQ(reward.coin, c.granted ? 300 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    HandIns, MissionRewardTest,
    ::testing::Values(HandInCase{"ExactlyEnough", {{1, 2}, {3, 1}}, false, true},
                      HandInCase{"MoreThanEnough", {{1, 5}, {3, 4}, {9, 1}}, false, true},
                      HandInCase{"OneShort", {{1, 1}, {3, 1}}, false, false},
                      HandInCase{"OneToolMissing", {{1, 2}}, false, false},
                      HandInCase{"NothingHeld", {}, false, false},
                      HandInCase{"AlreadyHandedIn", {{1, 2}, {3, 1}}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HelpCase {
  const char* name;
  std::int64_t held;
  bool asked;
  bool completed;
  bool offered;
};
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.name;
}

class HelpOfferedTest : public ::testing::TestWithParam<HelpCase> {};

// Help needs three things at once: fewer held than required, friends not asked yet, mission not
// done. With one of two toothbrushes it is offered, with two it is not.
TEST_P(HelpOfferedTest, WhileTheToolIsShortAndFriendsWereNotAskedYet) {
  const HelpCase& c = GetParam();
  MissionProgress progress;
  // With none held the map gets no entry, so NoneHeld tests an absent tool rather than a stored 0.
  if (c.held) progress.held[1] = c.held;
  if (c.asked) progress.asked.insert(1);
  progress.completed = c.completed;
  EXPECT_EQ(helpOffered(testMission().tools[0], progress), c.offered);
}

// AskedAlready and MissionDone both hold nothing, so the shortage alone would offer help; each
// shows that its flag overrides it.
INSTANTIATE_TEST_SUITE_P(Tools, HelpOfferedTest,
                         ::testing::Values(HelpCase{"NoneHeld", 0, false, false, true},
                                           HelpCase{"OneShort", 1, false, false, true},
                                           HelpCase{"Enough", 2, false, false, false},
                                           HelpCase{"AskedAlready", 0, true, false, false},
                                           HelpCase{"MissionDone", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolRequestRecipients, EachFriendOnceInTheOrderNamed) {
  const MissionTool brush = testMission().tools[0];
  // Each entry is a friend's id and whether that friend may be asked. The second "3" is dropped
  // and the first keeps its place, so 3, 4, 3 becomes 3, 4.
  const auto to = toolRequestRecipients(brush, {}, {{"3", true}, {"4", true}, {"3", true}});
  ASSERT_TRUE(to.has_value());
  EXPECT_EQ(*to, (std::vector<std::string>{"3", "4"}));
}

// A refusal is an empty optional, never a shortened list: with 3 allowed and 99 not, 3 is not
// asked either. The last two cases name a good friend, so the refusal comes from the tool.
TEST(ToolRequestRecipients, RefusedForAStrangerNobodyOrAToolNotOnOffer) {
  const MissionTool brush = testMission().tools[0];
  EXPECT_FALSE(toolRequestRecipients(brush, {}, {{"3", true}, {"99", false}}).has_value());
  EXPECT_FALSE(toolRequestRecipients(brush, {}, {}).has_value());
  MissionProgress asked;
  asked.asked.insert(1);
  EXPECT_FALSE(toolRequestRecipients(brush, asked, {{"3", true}}).has_value());
  MissionProgress enough;
  enough.held[1] = 2;
  EXPECT_FALSE(toolRequestRecipients(brush, enough, {{"3", true}}).has_value());
}

}  // namespace
}  // namespace lumora::server
