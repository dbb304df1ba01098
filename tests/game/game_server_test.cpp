/*
 * Tests the game-server client by itself: how it builds addresses and form bodies, which headers
 * it sends, and whether an answer reaches the reply or the failure callback. The fixture counts
 * both callbacks, so a test can show that one ran and the other did not. Requests are tied to a
 * lifetime owned by the fixture, and ending it silences them. The bearer token comes from a login
 * answered through the same fake network.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"

namespace lumora::testing {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// The game-server client on its own: addresses, bodies, the bearer header and the one quiet
// failure path.
class GameServerClient : public GameFixture {
 protected:
  void SetUp() override { boot(); }

  GameServer& server() { return game().server; }
  // The token is pasted into the JSON text unescaped, so it must not contain quotes or
  // backslashes. The login callbacks are empty because only the stored token matters here.
  void signInAs(const std::string& token) {
    game().facebook->login("1000000000001", {}, owner_.owner(), {}, {});
    reply("dialog/oauth", R"({"access_token":")" + token + R"(","user_id":"1"})");
  }

  // Owner of the requests made in these tests; after end() their callbacks must not run.
  engine::Lifetime owner_;
  // Both are changed from callbacks; tests that loop over cases set them back to 0 for each case.
  int replies_ = 0, failures_ = 0;
  GameServer::OnJson onJson() {
    return [this](const nlohmann::json&) { ++replies_; };
  }
  GameServer::OnFail onFail() {
    return [this] { ++failures_; };
  }
  // The headers besides the call's own Idempotency-Key, which every call carries.
  static Headers withoutKey(const engine::HttpRequest& r) {
    // Keeps the remaining headers in order, so tests can compare the whole list without knowing
    // the key's value.
    Headers out;
    for (const auto& h : r.headers)
      if (h.first != "Idempotency-Key") out.push_back(h);
    return out;
  }
};

// force() starts the query with a bare "force" and bare() starts with nothing. Values are
// form-encoded: a space becomes "+", "&" becomes %26 and "=" becomes %3D, while Thai letters are
// encoded byte by byte as UTF-8.
TEST_F(GameServerClient, BuildsAddressesWithTheMarkerAndEncodedValuesInOrder) {
  EXPECT_EQ(server().url("check-member.php", Query::force()),
            "http://127.0.0.1:8080/check-member.php?force");
  EXPECT_EQ(
      server().url("send-quiz.php",
                   Query::force().add("fbid", "100001").add("answer", "ก ข&c=d").add("n", 3)),
      "http://127.0.0.1:8080/send-quiz.php?force&fbid=100001&answer=%E0%B8%81+%E0%B8%82%26c%3Dd"
      "&n=3");
  EXPECT_EQ(server().url("share.php", Query::bare().add("fbid", "1").add("id", "2")),
            "http://127.0.0.1:8080/share.php?fbid=1&id=2");
  EXPECT_EQ(server().url("load-thumb.php", Query::bare()), "http://127.0.0.1:8080/load-thumb.php");
}

TEST_F(GameServerClient, FillsInThePlayerWhereTheQueryAsksForThem) {
  me().fbid = "10&1";
  EXPECT_EQ(server().url("load-my-data.php", Query::player()),
            "http://127.0.0.1:8080/load-my-data.php?force&fbid=10%261");
  // The player's id goes where addFbid() is called, here after "obj".
  EXPECT_EQ(server().url("load-thumb.php", Query::force().add("obj", 100).addFbid()),
            "http://127.0.0.1:8080/load-thumb.php?force&obj=100&fbid=10%261");
  // In a POST the id is filled in within the body, again at its place in the order.
  server().post("request-tool.php", Query::bare().addFbid().add("toolid", "3"), owner_.owner(),
                onJson());
  EXPECT_EQ(net().log().back().body, "fbid=10%261&toolid=3");
  me().fbid = "20";
  EXPECT_EQ(server().url("share.php", Query::bare().addFbid()),
            "http://127.0.0.1:8080/share.php?fbid=20")
      << "the id of the moment, not of when the query was made";
}

// The status code decides before the body does. A refusal under 200 is still a reply for the
// caller to read, while a body that says "true" under 500 or 302 counts as a failure.
TEST_F(GameServerClient, OnlyA2xxReplyIsReadAndAnErrorStatusIsAFailureWhateverItsBody) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool read;
  } cases[] = {{"refused with 200", 200, R"({"status":"false"})", true},
               {"done with 201", 201, R"({"status":"true"})", true},
               {"refusal body under 400", 400, R"({"status":"false","error":"bad"})", false},
               {"not found, no status", 404, R"({"error":"no such endpoint"})", false},
               {"refusal body under 500", 500, R"({"status":"false","error":"x"})", false},
               {"done under 500", 500, R"({"status":"true"})", false},
               {"busy database", 503, R"({"status":"false","error":"busy"})", false},
               {"redirect", 302, R"({"status":"true"})", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must give exactly one callback, so both counts start again from zero.
    replies_ = failures_ = 0;
    server().get("x.php", Query::force(), owner_.owner(), onJson(), onFail());
    reply("x.php", c.body, c.status);
    EXPECT_EQ(replies_, c.read ? 1 : 0);
    EXPECT_EQ(failures_, c.read ? 0 : 1);
  }
}

TEST_F(GameServerClient, SendsTheBearerOfTheLastGoodLoginOnly) {
  server().get("a.php", Query::force(), owner_.owner(), onJson());
  EXPECT_TRUE(withoutKey(net().log().back()).empty()) << "no bearer before a login";

  signInAs("tok&1");
  server().get("b.php", Query::force().add("fbid", "1"), owner_.owner(), onJson());
  EXPECT_EQ(net().log().back().url, "http://127.0.0.1:8080/b.php?force&fbid=1");
  // The header holds the token as it is; only addresses and bodies are encoded.
  EXPECT_EQ(withoutKey(net().log().back()), (Headers{{"Authorization", "Bearer tok&1"}}));

  // A failed login keeps the token of the last good one.
  game().facebook->login("1000000000001", {}, owner_.owner(), {}, {});
  failRequest("dialog/oauth");
  // Uses the text call, to show that it carries the bearer just as the JSON call does.
  server().getText("share.php", Query::bare(), owner_.owner(), [](const std::string&) {});
  EXPECT_EQ(withoutKey(net().log().back()), (Headers{{"Authorization", "Bearer tok&1"}}));
}

// The address carries only "force=0", and the fields travel in the body with the same encoding as
// a query: "1&2 =3" becomes "1%262+%3D3".
TEST_F(GameServerClient, PostsAFormBodyUnderTheZeroMarker) {
  signInAs("T");
  server().post("register.php",
                Query::bare().add("fbid", "100001").add("firstname", "สม").add("road", "1&2 =3"),
                owner_.owner(), onJson());
  const engine::HttpRequest& r = net().log().back();
  EXPECT_EQ(r.method, engine::HttpMethod::Post);
  EXPECT_EQ(r.url, "http://127.0.0.1:8080/register.php?force=0");
  EXPECT_EQ(r.body, "fbid=100001&firstname=%E0%B8%AA%E0%B8%A1&road=1%262+%3D3");
  EXPECT_EQ(withoutKey(r), (Headers{{"Authorization", "Bearer T"}}));
  reply("register.php", R"({"status":"true"})");
  EXPECT_EQ(replies_, 1);
}

// A reply must be a JSON object to be read: an array, an empty body and plain markup fail even
// under 200, by the same callback as a lost connection.
TEST_F(GameServerClient, EveryBadAnswerTakesTheQuietFailurePath) {
  struct Case {
    const char* name;
    bool transportOk;
    int status;
    const char* body;
  } cases[] = {{"transport error", false, 0, ""},
               {"server error with JSON", true, 500, R"({"status":"true"})"},
               {"not JSON", true, 200, "<html>"},
               {"JSON but not an object", true, 200, "[1,2]"},
               {"empty", true, 200, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    replies_ = failures_ = 0;
    server().get("x.php", Query::force(), owner_.owner(), onJson(), onFail());
    // Index 0 is the only pending request, since each case answers its own. The values are whether
    // the transport worked, the status and the body.
    ASSERT_TRUE(net().respondAt(0, {c.transportOk, c.status, c.body}));
    step();
    EXPECT_EQ(replies_, 0);
    EXPECT_EQ(failures_, 1);
  }
}

TEST_F(GameServerClient, TextRepliesCarryTheBodyAndFailOnAnHttpError) {
  std::vector<std::string> texts;
  server().getText(
      "share.php", Query::bare().add("fbid", "1"), owner_.owner(),
      [&](const std::string& t) { texts.push_back(t); }, onFail());
  reply("share.php", "Y|77");
  server().getText(
      "share.php", Query::bare(), owner_.owner(), [&](const std::string& t) { texts.push_back(t); },
      onFail());
  // Same body as before, so only the status can explain why this one fails.
  reply("share.php", "Y|77", 503);
  EXPECT_EQ(texts, std::vector<std::string>{"Y|77"});
  EXPECT_EQ(failures_, 1);
}

// Ending the owner while requests are in flight drops both outcomes: the good reply of the first
// and the failure of the second.
TEST_F(GameServerClient, DropsTheReplyWhenItsOwnerHasGone) {
  server().get("x.php", Query::force(), owner_.owner(), onJson(), onFail());
  server().get("y.php", Query::force(), owner_.owner(), onJson(), onFail());
  owner_.end();
  reply("x.php", R"({"status":"true"})");
  failRequest("y.php");
  EXPECT_EQ(replies_ + failures_, 0);
}

}  // namespace
}  // namespace lumora::testing
