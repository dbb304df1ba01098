// The built app signs a registered player in through its automation driver, against a scripted
// peer standing in for both Facebook and the game server.
#include <gtest/gtest.h>

#include "end_to_end.hpp"
#include "support/scripted_peer.hpp"

namespace e2e {
namespace {

// Built only where the lumora program is.
#ifdef LUMORA_E2E_LUMORA

using lumora::testing::ScriptedPeer;
using nlohmann::json;

// One value ties three places together: the login reply hands it out, the Graph answers demand it
// in the query, and the first test expects it back as the bearer of the member check.
constexpr const char* kToken = "E2E-TOKEN";
// Matched whole, so a change in the order of the scopes or in the escaping of their commas (%2C)
// ends in the 404 below and no login.
constexpr const char* kLoginTarget =
    "/graph/dialog/oauth?client_id=1000000000001"
    "&scope=publish_actions%2Cemail%2Cuser_likes%2Cuser_birthday%2Cuser_photos";

// Facebook under /graph/ and the member check of a player with a zone; nothing else is known.
ScriptedPeer::Response answer(const ScriptedPeer::Request& r) {
  const std::string& t = r.target;
  // Looks for the token anywhere in the target. Only the two Graph branches use it; the member
  // check carries its token in a header, which the first test checks itself.
  const bool tokenOk = t.find(std::string("access_token=") + kToken) != std::string::npos;
  if (t == kLoginTarget) {
    return {200, json{{"access_token", kToken}, {"user_id", "100001"}}.dump()};
  }
  // rfind(prefix, 0) == 0 means "starts with". The "?" in the prefix keeps /graph/me/likes/ out of
  // this branch.
  if (t.rfind("/graph/me?", 0) == 0 && tokenOk) {
    return {200, json{{"id", "100001"},
                      {"name", "สมชาย ใจดี"},
                      {"first_name", "สมชาย"},
                      {"email", "somchai@example.org"}}
                     .dump()};
  }
  if (t.rfind("/graph/me/likes/1000000000002?", 0) == 0 && tokenOk) {
    return {200, R"({"data":[{"id":"1000000000002","name":"Lumora"}]})"};
  }
  // The id must be the user_id of the login reply. The flags are the strings "true" and "false",
  // not JSON booleans, while coin is a number; the first test reads zone and coin back in those
  // types.
  if (t == "/check-member.php?force&fbid=100001") {
    return {200, json{{"openapp", "true"},
                      {"register", "true"},
                      {"character", "true"},
                      {"zone", "true"},
                      {"ends", "false"},
                      {"coin", 250},
                      {"sound", "on"},
                      {"daily", "false"},
                      {"tool", json::array()}}
                     .dump()};
  }
  // A Graph request without the token lands here too.
  return {404, R"({"error":"not here"})"};
}

class TitleSignIn : public EndToEnd {};

TEST_F(TitleSignIn, StartSignsARegisteredPlayerInAndLandsOnTheRunScreen) {
  ScriptedPeer peer(answer);
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, peer.base()).started());

  command({{"cmd", "settle"}});
  EXPECT_EQ(command({{"cmd", "tap"}, {"id", "startButton"}}).value("hit", json()), "startButton");
  // The default of -1 makes a reply without "pending" fail instead of passing for 0.
  EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}}).value("pending", -1), 0);

  EXPECT_EQ(command({{"cmd", "tree"}}).value("screen", ""), "playGame");
  const json state = command({{"cmd", "state"}});
  EXPECT_EQ(state.value("/sound/playing"_json_pointer, json()), json::array({2}));
  const json appData = state.value("appData", json::object());
  EXPECT_EQ(appData.value("checkMember", false), true);
  const json me = appData.value("me", json::object());
  EXPECT_EQ(me.value("fbid", ""), "100001");
  EXPECT_EQ(me.value("fbfullname", ""), "สมชาย ใจดี");
  EXPECT_EQ(me.value("zone", ""), "true");
  EXPECT_EQ(me.value("coin", 0), 250);
  EXPECT_EQ(quit(), 0);

  // The member check went out once, with the token of the login as its bearer.
  int checks = 0;
  bool loggedIn = false;
  for (const auto& r : peer.requests()) {
    loggedIn = loggedIn || r.target == kLoginTarget;
    // The login is noted before this skip, since its target is no member check.
    if (r.target.rfind("/check-member.php", 0) != 0) continue;
    ++checks;
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.authorization, std::string("Bearer ") + kToken);
  }
  EXPECT_TRUE(loggedIn);
  // Also guards the loop: with no check sent, the expectations inside it would never run.
  EXPECT_EQ(checks, 1);
}

TEST_F(TitleSignIn, AMemberCheckThatNeverAnswersTimesOutOnTheClockAndGivesStartBack) {
  // Only the member check is held back; the rest goes to answer(), so the sign-in gets as far as
  // the check.
  ScriptedPeer peer([](const ScriptedPeer::Request& r) {
    if (r.target.rfind("/check-member.php", 0) == 0) return ScriptedPeer::Response{0, "", true};
    return answer(r);
  });
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, peer.base()).started());
  // Gives null when no shown node has the id; value() on that throws, so a hidden startButton
  // fails the test as well.
  auto shownNode = [&](const std::string& id) {
    for (const auto& n : shownNodes()) {
      if (n.value("id", json()) == id) return n;
    }
    return json();
  };

  command({{"cmd", "settle"}});
  command({{"cmd", "tap"}, {"id", "startButton"}});
  // Waiting on the network, however long, leaves the check in flight behind the overlay.
  EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 500}}).value("pending", -1), 1);
  EXPECT_TRUE(shownNode("popupLoad").is_object());
  // The default is the opposite of what is expected, here and after the timeout, so a missing
  // "enabled" fails both times.
  EXPECT_EQ(shownNode("startButton").value("enabled", true), false);

  // Moves the app's clock on by 31 seconds instead of waiting them out; the timed settle above
  // left the check pending.
  command({{"cmd", "advance"}, {"ms", 31000}});
  EXPECT_TRUE(shownNode("popupLoad").is_null()) << "the overlay comes down on the transport error";
  EXPECT_EQ(shownNode("startButton").value("enabled", false), true);
  EXPECT_EQ(command({{"cmd", "settle"}}).value("pending", -1), 0);
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
