// What the game makes of the server's HTTP statuses: an error status is a failure, never a
// refusal, whatever its body says, and a token the server no longer takes is renewed once before
// the player is sent back to the title screen.
#include <gtest/gtest.h>

#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Numbers come partly as text and partly as JSON numbers. The speed of 10 is the value a failed
// drink must leave in place.
const json kRunData = {{"chaid", "3"},      {"kilometer", "12.5"},  {"friendnum", "4"},
                       {"speed", 10},       {"water", 50},          {"zoneid", "1"},
                       {"provinceid", "7"}, {"provincestart", "ก"}, {"provinceend", "ข"},
                       {"currentrun", "3"}, {"endrun", "60"},       {"coin", "100"}};

class HttpStatuses : public TitleFixture {
 protected:
  // Signed in with the token T1 and on the run screen.
  void onTheRunScreen() {
    // Each step answers what the one before it sent, so their order cannot change. A failed
    // ASSERT_ ends only this helper, and the calling test runs on.
    start();
    signIn();
    answerMember(member());
    ASSERT_EQ(currentScreen(), "playGame");
    reply("load-my-data.php", kRunData.dump());
    ASSERT_TRUE(shown("btn_drink"));
  }
  std::string bearerOfLast(const std::string& urlPart) {
    // The search runs from the newest request back, so after a repeat it is the repeat's token
    // that comes out. The first header is taken to be the bearer token; no match and no headers
    // both give an empty string.
    for (auto it = net().log().rbegin(); it != net().log().rend(); ++it) {
      if (it->url.find(urlPart) == std::string::npos) continue;
      return it->headers.empty() ? "" : it->headers[0].second;
    }
    return "";
  }
  std::string keyOf(const engine::HttpRequest& r) {
    for (const auto& [name, value] : r.headers)
      if (name == "Idempotency-Key") return value;
    return "";
  }
  // One key for each matching request in the order sent, empty ones included, so index 0 is the
  // first attempt and 1 its repeat.
  std::vector<std::string> keysOf(const std::string& urlPart) {
    std::vector<std::string> out;
    for (const auto& r : net().log())
      if (r.url.find(urlPart) != std::string::npos) out.push_back(keyOf(r));
    return out;
  }
  std::vector<std::string> alertTexts() {
    std::vector<std::string> out;
    for (const auto& a : alerts())
      out.push_back(a.message);
    return out;
  }
};

TEST_F(HttpStatuses, ARefusalBodyUnderAnErrorStatusIsAQuietFailure) {
  onTheRunScreen();
  // Each pass taps the button again, so it also shows that the failure before it left the button
  // working.
  for (int status : {400, 500, 503}) {
    SCOPED_TRACE(status);
    ASSERT_TRUE(tap("btn_drink"));
    reply("drink-water.php", R"({"status":"false","error":"x"})", status);
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_TRUE(alerts().empty()) << "no refusal for a server that failed";
    EXPECT_EQ(me().speed, 10);
  }
  // The same body under 200 is the refusal.
  ASSERT_TRUE(tap("btn_drink"));
  reply("drink-water.php", R"({"status":"false"})");
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"ยังไม่เหนื่อยเลย"});
}

TEST_F(HttpStatuses, ARefusedTokenSignsInAgainAndRepeatsTheRequestOnce) {
  onTheRunScreen();
  ASSERT_TRUE(tap("btn_drink"));
  EXPECT_EQ(bearerOfLast("drink-water.php"), "Bearer T1");
  // The first sign-in already sent a login, so only the growth after this point counts.
  const std::size_t logins = sentCount("dialog/oauth");
  reply("drink-water.php", R"({"error":"token expired"})", 401);
  EXPECT_TRUE(shown("popupLoad")) << "the player still waits";
  EXPECT_EQ(sentCount("dialog/oauth"), logins + 1);
  EXPECT_EQ(net().log().back().url, kLogin);

  answerLogin("T2");
  EXPECT_EQ(sentCount("drink-water.php"), 2u);
  EXPECT_EQ(bearerOfLast("drink-water.php"), "Bearer T2");
  // The repeat is the same write, under the same key; another request has a key of its own.
  const auto keys = keysOf("drink-water.php");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FALSE(keys[0].empty());
  EXPECT_EQ(keys[1], keys[0]);
  EXPECT_NE(keysOf("load-my-data.php").at(0), keys[0]);
  EXPECT_EQ(net().log().back().url, std::string(kHost) + "drink-water.php?force&fbid=100001");
  reply("drink-water.php", json{{"status", "true"}, {"water", 100}, {"speed", 20}}.dump());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(me().speed, 20);
  // The player hears of the drink once although the request went out twice.
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"ดื่มน้ำแล้วสดชื่นจังเลย"});
  EXPECT_EQ(currentScreen(), "playGame");
}

TEST_F(HttpStatuses, RequestsRefusedTogetherShareOneNewSignIn) {
  start();
  signIn();
  answerMember(member());
  reply("load-my-data.php", kRunData.dump());
  const std::size_t logins = sentCount("dialog/oauth");
  // The three refusals arrive while no new login has been answered. The first starts a login and
  // the other two wait for it, so the count grows by one and not by three; T2 then sends each
  // request a second time.
  for (const char* endpoint : {"load-random.php", "check-quiz.php", "load-blink.php"})
    reply(endpoint, "{}", 401);
  EXPECT_EQ(sentCount("dialog/oauth"), logins + 1);
  answerLogin("T2");
  for (const char* endpoint : {"load-random.php", "check-quiz.php", "load-blink.php"}) {
    EXPECT_EQ(sentCount(endpoint), 2u) << endpoint;
    EXPECT_EQ(bearerOfLast(endpoint), "Bearer T2") << endpoint;
  }
}

// The two ways a renewal can come to nothing; both must end on the title screen.
struct SignOut {
  const char* name;
  bool loginFails;  // else the repeat is refused as well
};
// Lets a failing test print the case's name instead of its raw bytes.
void PrintTo(const SignOut& c, std::ostream* os) {
  *os << c.name;
}

class SignedOut : public HttpStatuses, public ::testing::WithParamInterface<SignOut> {};

TEST_P(SignedOut, BringsTheTitleScreenBackWithItsButtonsEnabled) {
  onTheRunScreen();
  ASSERT_TRUE(tap("btn_drink"));
  reply("drink-water.php", "{}", 401);
  // With a failed login the drink request has gone out once. With T2 accepted it goes out a second
  // time, is refused again and is not sent a third time.
  if (GetParam().loginFails) {
    reply("dialog/oauth", R"({"error":{"message":"revoked"}})", 400);
  } else {
    answerLogin("T2");
    reply("drink-water.php", "{}", 401);
  }
  step();
  EXPECT_EQ(sentCount("drink-water.php"), GetParam().loginFails ? 1u : 2u) << "one repeat only";
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_FALSE(appData().checkMember) << "start signs in afresh";
  // Sound 2 is the run screen's, so it has to stop on the way out and leave 1 alone.
  EXPECT_EQ(appData().playing(), std::vector<int>{1});
  EXPECT_TRUE(alerts().empty());

  // And the player can sign in again from there.
  signIn();
  answerMember(member());
  EXPECT_EQ(currentScreen(), "playGame");
}

INSTANTIATE_TEST_SUITE_P(Token, SignedOut,
                         ::testing::Values(SignOut{"LoginFails", true},
                                           SignOut{"RepeatRefused", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HttpStatuses, TheOverlayComesDownWhenTheWaitedReplyIsDropped) {
  start();
  engine::Lifetime owner;
  int handled = 0;
  // Both callbacks raise the same counter, so a count of 0 rules out success and failure handling
  // alike.
  game().getBehindLoad(
      "x.php", Query::player(), owner.owner(), [&](const json&) { ++handled; }, [&] { ++handled; });
  EXPECT_TRUE(panelShown("popupLoad"));
  // The owner ends while the request is still out. Its callbacks must then stay silent, yet the
  // overlay has to come down all the same, or it would go on covering the screen.
  owner.end();
  reply("x.php", R"({"status":"true"})");
  EXPECT_FALSE(panelShown("popupLoad"));
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace lumora::testing
