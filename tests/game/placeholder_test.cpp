// Screens still to come stand in with their name and a way back, so no route is a dead end.
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

class PlaceholderTest : public TitleFixture {};

TEST_F(PlaceholderTest, TheMemberChecksRoutesLeadToWorkingScreens) {
  struct Case {
    const char* screen;
    nlohmann::json reply;
    const char* button;  // the screen's own way on
  } cases[] = {{"register", member("false"), "btn_next"},
               {"selectcharacter", member("true", "false"), "chooseButton"},
               {"selectrun", member("true", "true", "false"), "zone1"}};
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    go("home");
    signIn();
    answerMember(c.reply);
    step();
    ASSERT_EQ(currentScreen(), c.screen);
    EXPECT_TRUE(shown(c.button));
    EXPECT_FALSE(shown("gobackButton"));
  }
}

TEST_F(PlaceholderTest, TheRankingLeadsBackToAWorkingTitle) {
  start();
  appData().stopsound(1);
  appData().playsound(3);
  go("ranking");
  ASSERT_TRUE(tap("gobackButton"));
  step();
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_EQ(appData().playing(), std::vector<int>{1});
  EXPECT_TRUE(titleButtonsEnabled());
  // The title still signs in after coming back.
  ASSERT_TRUE(tap("startButton"));
  EXPECT_EQ(lastUrl(), kLogin);
}

}  // namespace
}  // namespace lumora::testing
