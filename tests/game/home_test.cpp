/*
 * Tests the title screen from its first showing through sign-in. Either title button starts a
 * login; a good one sends two Graph requests at once, for the profile and the like status, and the
 * screen waits for both before it stores the player. Exactly one like entry leads to the member
 * check, and any other count opens the like panel. Failures are fed in at each stage to check that
 * the loading overlay goes away and the title can be used again.
 */
#include <gtest/gtest.h>

#include "app/records.hpp"
#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;
using Ints = std::vector<int>;

class Home : public TitleFixture {};

TEST_F(Home, BuildsItsLayersBottomToTopAndPlaysTheTitleMusic) {
  start();
  std::vector<std::string> layers;
  for (const auto& child : engine().composer().currentScreen()->view().children())
    layers.push_back(child->id);
  // Children are listed from bottom to top, so "popupLoad" must stay last to cover everything
  // else. The first two layers have no id.
  EXPECT_EQ(layers, (std::vector<std::string>{"", "", "startButton", "optionButton", "popupOption",
                                              "popupCloseapp", "popupLike", "popupLoad"}));
  for (const char* panel : {"popupOption", "popupCloseapp", "popupLike", "popupLoad"})
    EXPECT_FALSE(panelShown(panel)) << panel;
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_EQ(appData().playing(), Ints{1});
  // Nothing may be sent before the player touches a button.
  EXPECT_TRUE(net().log().empty());
}

// Special characters are used at each stage so that a missing encoding shows: "&" in the login
// hint and the user id, "&" and "+" in the token.
TEST_F(Home, SignInSendsExactAddressesAndFillsTheProfile) {
  Settings settings;
  settings.fbUser = "ผู้เล่น&1";
  start(settings);
  ASSERT_TRUE(tap("startButton"));
  EXPECT_TRUE(panelShown("popupLoad"));
  EXPECT_FALSE(tap("startButton")) << "the overlay takes every touch";
  ASSERT_EQ(net().log().size(), 1u);
  EXPECT_EQ(net().log()[0].url,
            std::string(kLogin) +
                "&login_hint=%E0%B8%9C%E0%B8%B9%E0%B9%89%E0%B9%80%E0%B8%A5%E0%B9%88%E0%B8%99%261");

  reply("dialog/oauth", R"({"access_token":"a&b+c","user_id":"12&34"})");
  ASSERT_EQ(net().log().size(), 3u);
  // A "+" left as it is would be read as a space in a query, so "a&b+c" must become "a%26b%2Bc".
  EXPECT_EQ(net().log()[1].url, std::string(kGraph) + "me?access_token=a%26b%2Bc");
  EXPECT_EQ(net().log()[2].url,
            std::string(kGraph) + "me/likes/1000000000002?access_token=a%26b%2Bc");

  // An id holding "&" stays one value of the member check.
  reply("graph/me?", profile("12&34"));
  reply(kLikesPath, likes(1));
  ASSERT_EQ(net().log().size(), 4u);
  const engine::HttpRequest& check = net().log()[3];
  EXPECT_EQ(check.url, std::string(kHost) + "check-member.php?force&fbid=12%2634");
  ASSERT_FALSE(check.headers.empty());
  // The game server gets the token in a header, unencoded; the Graph requests carry it in the
  // address and have no headers.
  EXPECT_EQ(check.headers[0],
            (std::pair<std::string, std::string>{"Authorization", "Bearer a&b+c"}));
  for (const auto& graphCall : {net().log()[0], net().log()[1], net().log()[2]})
    EXPECT_TRUE(graphCall.headers.empty()) << graphCall.url;

  EXPECT_EQ(me().fbid, "12&34");
  EXPECT_EQ(me().fbfullname, "สมชาย ใจดี");
  EXPECT_EQ(me().fbfirstname, "สมชาย");
  EXPECT_EQ(me().email, "s@example.org");
  EXPECT_EQ(me().pic, std::string(kGraph) + "12%2634/picture?width=100&height=100");
  EXPECT_EQ(me().likepage, 1);
  EXPECT_TRUE(panelShown("popupLoad")) << "the member check waits under the overlay";
  EXPECT_TRUE(titleButtonsDisabled());
}

class GraphReplyOrder : public TitleFixture, public ::testing::WithParamInterface<bool> {};

// Runs once for each order of the two replies. The first one alone must neither store the player
// nor send the member check, whichever it is.
TEST_P(GraphReplyOrder, SignsInOnlyWhenBothRepliesAreIn) {
  const bool likesFirst = GetParam();
  start();
  ASSERT_TRUE(tap("startButton"));
  answerLogin();
  if (likesFirst) {
    reply(kLikesPath, likes(1));
  } else {
    reply("graph/me?", profile());
  }
  EXPECT_EQ(sentCount("check-member.php"), 0u);
  EXPECT_TRUE(panelShown("popupLoad"));
  // Holds for the profile-first order too: the id is kept back until the like status is known.
  EXPECT_EQ(me().fbid, "");
  if (likesFirst) {
    reply("graph/me?", profile());
  } else {
    reply(kLikesPath, likes(1));
  }
  EXPECT_EQ(me().fbid, "100001");
  EXPECT_EQ(me().likepage, 1);
  EXPECT_EQ(sentCount("check-member.php"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Home, GraphReplyOrder, ::testing::Bool(), [](const auto& info) {
  return info.param ? "LikesFirst" : "ProfileFirst";
});

struct LoginFailure {
  const char* name;
  int status;
  const char* body;
};
// Makes GoogleTest print the case name instead of the raw bytes of the struct. It must stay in the
// struct's namespace to be found.
void PrintTo(const LoginFailure& c, std::ostream* os) {
  *os << c.name;
}

class FailedLogin : public TitleFixture, public ::testing::WithParamInterface<LoginFailure> {};

// Starts from the option button and retries with the start button, so both are shown to begin a
// login. A failed login raises no alert, unlike a failed Graph request.
TEST_P(FailedLogin, LeavesTheTitleIdle) {
  start();
  ASSERT_TRUE(tap("optionButton"));
  reply("dialog/oauth", GetParam().body, GetParam().status);
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(net().log().size(), 1u) << "no Graph request follows";
  EXPECT_TRUE(tap("startButton")) << "the player can try again";
  // One login from the first tap and one from the retry.
  EXPECT_EQ(sentCount("dialog/oauth"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Home, FailedLogin,
                         ::testing::Values(LoginFailure{"Refused", 400,
                                                        R"({"error":{"message":"cancelled"}})"},
                                           LoginFailure{"NoToken", 200, R"({"user_id":"100001"})"},
                                           LoginFailure{"NotJson", 200, "<html>"}),
                         [](const auto& info) { return info.param.name; });

struct GraphFailure {
  const char* name;
  const char* failing;  // the request that goes wrong
  int status;           // 0: a transport error
  const char* body;
};
void PrintTo(const GraphFailure& c, std::ostream* os) {
  *os << c.name;
}

class FailedGraphRequest : public TitleFixture,
                           public ::testing::WithParamInterface<GraphFailure> {};

// The first failure ends the sign-in with a single alert. The other request is still in flight,
// and its good reply must not revive the sign-in or add a second alert.
TEST_P(FailedGraphRequest, ShowsPostFailedOnceAndStops) {
  const GraphFailure& c = GetParam();
  start();
  ASSERT_TRUE(tap("startButton"));
  answerLogin();
  // Status 0 in the table stands for a request that gets no HTTP answer, so it needs failRequest()
  // rather than reply().
  if (c.status == 0) {
    failRequest(c.failing);
  } else {
    reply(c.failing, c.body, c.status);
  }
  EXPECT_EQ(titleAlerts(), std::vector<std::string>{"Post failed"});
  EXPECT_FALSE(panelShown("popupLoad"));
  // The other reply comes in later and changes nothing.
  if (std::string(c.failing) == kLikesPath) {
    reply("graph/me?", profile());
  } else {
    reply(kLikesPath, likes(1));
  }
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_FALSE(panelShown("popupLike"));
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_EQ(sentCount("check-member.php"), 0u);
  EXPECT_EQ(me().fbid, "");
}

INSTANTIATE_TEST_SUITE_P(
    Home, FailedGraphRequest,
    ::testing::Values(GraphFailure{"ProfileLost", "graph/me?", 0, ""},
                      GraphFailure{"ProfileRefused", "graph/me?", 400, R"({"error":{}})"},
                      GraphFailure{"ProfileWithoutId", "graph/me?", 200, R"({"name":"x"})"},
                      GraphFailure{"LikeStatusNotJson", kLikesPath, 200, "oops"},
                      GraphFailure{"LikeStatusLost", kLikesPath, 0, ""}),
    [](const auto& info) { return info.param.name; });

class GateDecision : public TitleFixture, public ::testing::WithParamInterface<int> {};

// The parameter is the number of like entries in the reply. It is stored as it is in likepage, and
// with 0 or 2 the like panel replaces the overlay while the title buttons stay disabled.
TEST_P(GateDecision, AnythingButOneLikeEntryOpensTheGate) {
  start();
  signIn("startButton", GetParam());
  EXPECT_EQ(me().likepage, std::optional<long>(GetParam()));
  EXPECT_TRUE(panelShown("popupLike"));
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_TRUE(titleButtonsDisabled());
  EXPECT_EQ(sentCount("check-member.php"), 0u);
}

// One entry is left out because it is the case that goes on to the member check, covered by the
// sign-in tests above.
INSTANTIATE_TEST_SUITE_P(Home, GateDecision, ::testing::Values(0, 2));

}  // namespace
}  // namespace lumora::testing
