// Every route of the member check leads to a working screen, so none is a dead end.
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

class MemberRoutes : public TitleFixture {};

TEST_F(MemberRoutes, TheMemberChecksRoutesLeadToWorkingScreens) {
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

}  // namespace
}  // namespace lumora::testing
