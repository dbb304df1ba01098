// Screens still to come stand in with their name and a way back, so no route is a dead end.
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

class PlaceholderTest : public TitleFixture {};

TEST_F(PlaceholderTest, TheMemberChecksRoutesLeadBackToAWorkingTitle) {
  struct Case {
    const char* screen;
    nlohmann::json reply;
  } cases[] = {{"register", member("false")}, {"selectcharacter", member("true", "false")}};
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    signIn();
    answerMember(c.reply);
    step();
    ASSERT_EQ(currentScreen(), c.screen);
    ASSERT_TRUE(tap("gobackButton"));
    step();
    EXPECT_EQ(currentScreen(), "home");
    EXPECT_TRUE(titleButtonsEnabled());
  }
  // The title still signs in after coming back.
  ASSERT_TRUE(tap("startButton"));
  EXPECT_EQ(lastUrl(), kLogin);
}

TEST_F(PlaceholderTest, TheMapLeadsBackToTheRunScreenWithItsMusic) {
  start();
  me().fbid = "100";
  go("playGame");
  reply("load-my-data.php", nlohmann::json{{"chaid", "3"},
                                           {"kilometer", "12.5"},
                                           {"friendnum", "4"},
                                           {"speed", 10},
                                           {"water", 50},
                                           {"zoneid", "1"},
                                           {"provinceid", "7"},
                                           {"provincestart", "ก"},
                                           {"provinceend", "ข"},
                                           {"currentrun", "3.5"},
                                           {"endrun", "60"},
                                           {"coin", "10"}}
                                .dump());
  appData().playsound(2);
  ASSERT_TRUE(tap("btn_map"));
  step();
  ASSERT_EQ(currentScreen(), "map");
  ASSERT_TRUE(tap("gobackButton"));
  step();
  EXPECT_EQ(currentScreen(), "playGame");
  EXPECT_EQ(appData().playing(), std::vector<int>{2});
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-my-data.php?force&fbid=100");
}

}  // namespace
}  // namespace lumora::testing
