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

}  // namespace
}  // namespace lumora::testing
