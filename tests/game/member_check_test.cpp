/*
 * Drives the title screen through a sign-in and the member check, then looks at the screen that
 * opens, the account state stored in me() and the buttons and panels left behind. The steps have a
 * fixed order: start(), then signIn() with a button, then an answer or a failure for
 * check-member.php, which is sent only after the sign-in. The button counts as well as the reply,
 * since a player who is ready to run goes to the run screen from the start button but gets the
 * options panel from the option button. A finished runner causes one more request, for the rank,
 * and its answer is shown as an alert.
 */
#include <gtest/gtest.h>

#include "app/records.hpp"
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// The 17 is the num of the rank replies below. The text is compared whole, spaces included.
const char* const kFinish =
    "ขอแสดงความยินดี คุณเข้าเส้นชัยในลำดับที่ 17 ขอขอบคุณที่ร่วมทำความดีเพื่อพ่อกับกิจกรรม "
    "Lumoraออนไลน์ ปี 3";

// One account state, the button the player signed in with, and what both lead to.
struct Route {
  const char* name;
  const char* button;
  json reply;
  const char* screen;  // where the player lands
  // Not looked at when finish is set, because start and options then differ from each other.
  bool buttonsEnabled;
  bool confirmed;  // appData.checkMember afterwards
  bool options;    // the options panel is open
  bool finish;     // the finishing rank is asked for
};
void PrintTo(const Route& c, std::ostream* os) {
  *os << c.name;
}

class MemberRouting : public TitleFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(MemberRouting, RoutesByAccountState) {
  const Route& r = GetParam();
  start();
  signIn(r.button);
  answerMember(r.reply);

  EXPECT_EQ(currentScreen(), r.screen);
  if (r.finish) {
    // A finished runner cannot start again but keeps the options.
    EXPECT_FALSE(buttonEnabled("startButton"));
    EXPECT_TRUE(buttonEnabled("optionButton"));
  } else {
    EXPECT_EQ(titleButtonsEnabled(), r.buttonsEnabled);
  }
  EXPECT_EQ(appData().checkMember, r.confirmed);
  EXPECT_EQ(panelShown("popupOption"), r.options);
  // The overlay is looked up in the title's own view, which also works after another screen has
  // opened.
  EXPECT_FALSE(homeView().find("popupLoad")->visible);
  // Only the run screen switches to sound 2; every other landing place keeps 1.
  EXPECT_EQ(appData().playing(), Ints{std::string(r.screen) == "playGame" ? 2 : 1});

  // Whatever the route, the account state is stored.
  EXPECT_EQ(me().register_, r.reply["register"]);
  EXPECT_EQ(me().zone, r.reply["zone"]);
  EXPECT_EQ(me().ends, r.reply["ends"]);
  EXPECT_EQ(me().coin, 120);
  EXPECT_EQ(me().sound, "on");
  EXPECT_EQ(me().daily, "false");
  ASSERT_EQ(me().tool.size(), 1u);
  EXPECT_EQ(me().tool[0].toolid, "7");
  EXPECT_EQ(me().tool[0].num, 2);

  // The other routes end here, after making sure that no rank was asked for.
  if (!r.finish) {
    EXPECT_EQ(sentCount("load-myrank.php"), 0u);
    EXPECT_TRUE(alerts().empty());
    return;
  }
  ASSERT_TRUE(pending("load-myrank.php"));
  EXPECT_EQ(net().log().back().url, std::string(kHost) + "load-myrank.php?force&fbid=100001");
  EXPECT_FALSE(panelShown("popupLoad")) << "the rank is asked for without the overlay";
  reply("load-myrank.php", R"({"num":17})");
  EXPECT_EQ(titleAlerts(), Texts{kFinish});
  // The rank's answer must not give the start button back.
  EXPECT_FALSE(buttonEnabled("startButton"));
}

// The first step not yet done decides the route: registering, then the character, then the zone,
// and only then whether the run is over. So a player without a zone goes to selectrun even when
// ends is "true", and an unregistered one goes to register even from the option button. Anything
// but "false" in ends counts as finished, the empty string too.
INSTANTIATE_TEST_SUITE_P(
    Home, MemberRouting,
    ::testing::Values(
        Route{"NotRegistered", "startButton", member("false"), "register", true, false, false,
              false},
        Route{"OptionsBeforeRegistering", "optionButton", member("", "true"), "register", true,
              false, false, false},
        Route{"NoCharacter", "startButton", member("true", "false"), "selectcharacter", true, false,
              false, false},
        Route{"NoZoneWhateverEnds", "startButton", member("true", "true", "false", "true"),
              "selectrun", true, false, false, false},
        Route{"Finished", "startButton", member("true", "true", "true", "true"), "home", false,
              false, false, true},
        Route{"FinishedUnlessEndsIsFalse", "optionButton", member("true", "true", "true", ""),
              "home", false, false, false, true},
        Route{"ReadyToRun", "startButton", member(), "playGame", true, true, false, false},
        Route{"ReadyForOptions", "optionButton", member(), "home", false, true, true, false}),
    [](const auto& info) { return info.param.name; });

class MemberCheck : public TitleFixture {};

TEST_F(MemberCheck, AFinishedRunnerReachesTheOptionsAgainAndAgain) {
  start();
  signIn("startButton");
  answerMember(member("true", "true", "true", "true"));
  reply("load-myrank.php", R"({"num":17})");
  engine().alerts().press(0);
  // Taken after the sign-in, the member check and the rank, so any later request shows as a
  // difference.
  const std::size_t sent = net().log().size();

  // The second round shows that closing the panel restores the finished state, start off and
  // options on, and does not simply enable both.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(tap("optionButton"));
    EXPECT_TRUE(panelShown("popupOption"));
    EXPECT_TRUE(titleButtonsDisabled());
    ASSERT_TRUE(tap("backButton"));
    EXPECT_FALSE(panelShown("popupOption"));
    EXPECT_FALSE(buttonEnabled("startButton"));
    EXPECT_TRUE(buttonEnabled("optionButton"));
  }
  EXPECT_EQ(net().log().size(), sent) << "the options open with no new sign-in";
}

TEST_F(MemberCheck, AClosedCampaignCoversTheTitleAndKeepsMe) {
  start();
  signIn();
  // Values unlike those in member(), which has 120 coins and tool 7, so that any overwriting would
  // show in the comparison below.
  me().coin = 55;
  me().tool = {{"3", 1, "t/3.png"}};
  const json before = toJson(me());
  json closed = member();
  // The rest of the reply describes a player ready to run, so openapp alone keeps the run screen
  // shut.
  closed["openapp"] = "false";
  answerMember(closed);

  EXPECT_TRUE(panelShown("popupCloseapp"));
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_EQ(toJson(me()), before);
  EXPECT_FALSE(appData().checkMember);
  EXPECT_TRUE(titleButtonsDisabled());
  EXPECT_FALSE(tap("startButton"));
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_TRUE(alerts().empty());
}

// The parameter is true for a tool field that is null and false for one that is absent.
class MissingTools : public TitleFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingTools, LeaveAnEmptyInventory) {
  start();
  // Starting with a tool shows that the inventory is emptied and not just left as it was.
  me().tool = {{"3", 1, "t/3.png"}};
  signIn();
  json reply = member("false");
  if (GetParam()) {
    reply["tool"] = nullptr;
  } else {
    reply.erase("tool");
  }
  answerMember(reply);
  EXPECT_TRUE(me().tool.empty());
}

INSTANTIATE_TEST_SUITE_P(Home, MissingTools, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Null" : "Absent"; });

TEST_F(MemberCheck, ATransportErrorGivesTheButtonsBackForAnotherTry) {
  start();
  signIn("startButton");
  failRequest("check-member.php");
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_TRUE(alerts().empty());
  // Nothing of the account is stored when the check fails.
  EXPECT_EQ(me().register_, "");

  signIn("startButton");
  answerMember(member());
  EXPECT_EQ(currentScreen(), "playGame");
}

TEST_F(MemberCheck, AReplyThatIsNotJsonIsTheSameQuietFailure) {
  start();
  signIn("startButton");
  reply("check-member.php", "<html>busy</html>");
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_EQ(currentScreen(), "home");
}

TEST_F(MemberCheck, ALostRankShowsNothing) {
  start();
  signIn();
  answerMember(member("true", "true", "true", "true"));
  failRequest("load-myrank.php");
  EXPECT_TRUE(alerts().empty());
  EXPECT_FALSE(buttonEnabled("startButton"));
}

TEST_F(MemberCheck, AfterAConfirmedSignInStartAndOptionsAskNothing) {
  start();
  signIn("startButton");
  answerMember(member());
  ASSERT_EQ(currentScreen(), "playGame");
  // The run screen asks for its own data; the title must ask nothing more.
  auto titleCalls = [this] { return sentCount("graph/") + sentCount("check-member.php"); };
  // Counted after the first sign-in; both ways back in below must leave the number as it is.
  const std::size_t sent = titleCalls();

  // Back on the title as the run screen's home button brings the player.
  appData().stopsound(2);
  appData().playsound(1);
  go("home");
  EXPECT_TRUE(titleButtonsEnabled());
  ASSERT_TRUE(tap("startButton"));
  step();
  EXPECT_EQ(currentScreen(), "playGame");
  EXPECT_EQ(appData().playing(), Ints{2});

  appData().stopsound(2);
  appData().playsound(1);
  go("home");
  ASSERT_TRUE(tap("optionButton"));
  EXPECT_TRUE(panelShown("popupOption"));
  // The title's buttons are off while the options panel is open and come back when it closes.
  EXPECT_TRUE(titleButtonsDisabled());
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_EQ(titleCalls(), sent) << "no Facebook call and no member check";

  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(panelShown("popupOption"));
  EXPECT_TRUE(titleButtonsEnabled());
}

}  // namespace
}  // namespace lumora::testing
