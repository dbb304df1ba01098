/*
 * Drives the game's Facebook service over a scripted network and checks the addresses it builds,
 * which call hears which reply, and when a reply is dropped. The helpers start a call and write
 * its outcome as one line into a log that the test compares at the end. A login has to be answered
 * first, as its token goes into the later addresses. A callback runs only while its owner lives
 * and its session is current.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"

namespace lumora::testing {
namespace {

using Texts = std::vector<std::string>;

// The Facebook service over HTTP: the stand-in's addresses and the listener of each login.
class FacebookService : public GameFixture {
 protected:
  void SetUp() override {
    Settings settings;
    // Becomes the login_hint of the login address.
    settings.fbUser = "2000";
    boot({}, settings);
  }
  Facebook& fb() { return *game().facebook; }

  // Each call writes down what reached it, into one log, in the order it came.
  void login(Texts& events, const engine::Lifetime& owner) {
    fb().login(
        "1000000000001", {"email", "user_likes"}, owner.owner(),
        [&events] { events.push_back("login"); }, [&events] { events.push_back("login failed"); });
  }
  void request(Texts& events, const std::string& path, const engine::Lifetime& owner) {
    // path is copied into both callbacks because they run after this method has returned. events
    // is held by reference, so the log must outlive the reply.
    fb().request(
        path, owner.owner(),
        [&events, path](const nlohmann::json& r) {
          events.push_back("request " + path + " " + r.dump());
        },
        [&events, path] { events.push_back("request failed " + path); });
  }
  void dialog(Texts& events, const std::string& action, const DialogParams& params = {}) {
    // Belongs to owner_, unlike login and request, where the test picks the owner.
    fb().showDialog(
        action, params, owner_.owner(),
        [&events, action](const std::string& result) {
          events.push_back("dialog " + action + " " + result);
        },
        [&events, action] { events.push_back("dialog failed " + action); });
  }
  // The token is pasted into the JSON as it stands, so it must hold no quote or backslash.
  void answerLogin(const std::string& token) {
    reply("dialog/oauth", R"({"access_token":")" + token + R"(","user_id":"2000"})");
  }

  // As a member of the derived class it ends before the base destructor shuts the engine down.
  engine::Lifetime owner_;
};

TEST_F(FacebookService, SpeaksTheStandInsAddresses) {
  Texts events;
  // These dialogs stay unanswered, as the log their callbacks would write to ends with the lambda.
  const auto dialogs = [this](const std::string& action, const DialogParams& params) {
    Texts ignored;
    dialog(ignored, action, params);
  };
  login(events, owner_);
  EXPECT_EQ(lastUrl(),
            "http://127.0.0.1:8080/graph/dialog/oauth?client_id=1000000000001"
            "&scope=email%2Cuser_likes&login_hint=2000");
  // The slash and the space show that the token is escaped in later addresses: t/1 2 becomes
  // t%2F1+2.
  answerLogin("t/1 2");
  EXPECT_EQ(fb().token(), "t/1 2");

  request(events, "me", owner_);
  EXPECT_EQ(lastUrl(), "http://127.0.0.1:8080/graph/me?access_token=t%2F1+2");
  dialogs("feed", {{"name", "ความรู้"},
                   {"caption", "a&b"},
                   {"description", ""},
                   {"link", "http://x/?a=1"},
                   {"picture", "p"},
                   {"actions", R"([{"name":"n","link":"l"}])"}});
  EXPECT_EQ(lastUrl(),
            "http://127.0.0.1:8080/graph/dialog/feed?access_token=t%2F1+2"
            "&name=%E0%B8%84%E0%B8%A7%E0%B8%B2%E0%B8%A1%E0%B8%A3%E0%B8%B9%E0%B9%89&caption=a%26b"
            "&description=&link=http%3A%2F%2Fx%2F%3Fa%3D1&picture=p"
            "&actions=%5B%7B%22name%22%3A%22n%22%2C%22link%22%3A%22l%22%7D%5D");
  dialogs("apprequests", {{"title", "Invite your friends to get 1,000 coins!"},
                          {"message", "Check this out my friend, I really enjoy playing it!"}});
  EXPECT_EQ(lastUrl(),
            "http://127.0.0.1:8080/graph/dialog/apprequests?access_token=t%2F1+2"
            "&title=Invite+your+friends+to+get+1%2C000+coins%21"
            "&message=Check+this+out+my+friend%2C+I+really+enjoy+playing+it%21");

  EXPECT_EQ(fb().pictureUrl("2000", std::nullopt), "http://127.0.0.1:8080/graph/2000/picture");
  // One number gives both width and height; without it the whole query is left off.
  EXPECT_EQ(fb().pictureUrl("2000", 100),
            "http://127.0.0.1:8080/graph/2000/picture?width=100&height=100");
  // An id from a reply stays one segment of the address.
  EXPECT_EQ(fb().pictureUrl("../me?x=1#", std::nullopt),
            "http://127.0.0.1:8080/graph/%2E%2E%2Fme%3Fx%3D1%23/picture");
}

TEST_F(FacebookService, EveryCallHearsItsOwnReplyInTheOrderTheyCome) {
  Texts events;
  login(events, owner_);
  answerLogin("T");
  request(events, "me", owner_);
  request(events, "me/likes/9", owner_);
  dialog(events, "feed");
  // Replies come back in another order than asked; each reaches its call as it comes.
  reply("dialog/feed", R"({"result":"fbconnect://success?post_id=1_2"})");
  // The body is not JSON, so this request hears a failure.
  reply("me/likes/9", "nope");
  // The question mark picks the plain me request, since the address of me/likes/9 also holds
  // graph/me.
  reply("graph/me?", R"({"id":"2000"})");
  EXPECT_EQ(events, (Texts{
                        "login",
                        "dialog feed fbconnect://success?post_id=1_2",
                        "request failed me/likes/9",
                        R"(request me {"id":"2000"})",
                    }));
}

TEST_F(FacebookService, ANewLoginSilencesTheRepliesOfTheSessionBefore) {
  Texts first, second;
  engine::Lifetime otherOwner;
  login(first, owner_);
  answerLogin("A");
  request(first, "me", owner_);  // still in flight when the next login starts
  // owner_ is still alive, so it is the new session and not a dead owner that silences the reply.
  // That reply comes before login B is answered, so the cut falls at the start of a login.
  login(second, otherOwner);
  reply("graph/me?", R"({"id":"2000"})");
  answerLogin("B");
  request(second, "me", otherOwner);
  reply("graph/me?", R"({"id":"2001"})");
  EXPECT_EQ(first, (Texts{"login"}));
  EXPECT_EQ(second, (Texts{"login", R"(request me {"id":"2001"})"}));
}

// Covers an owner that ends during a login and one destroyed during a request.
TEST_F(FacebookService, NothingReachesACallWhoseOwnerHasGone) {
  Texts events;
  {
    engine::Lifetime shortLived;
    login(events, shortLived);
  }
  answerLogin("T");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(fb().token(), "T") << "the login itself still counts";

  auto asker = std::make_unique<engine::Lifetime>();
  request(events, "me", *asker);
  asker.reset();
  reply("graph/me?", R"({"id":"2000"})");
  EXPECT_TRUE(events.empty());
}

// An error status and a broken request end the same way, each in one failure call and without a
// token.
TEST_F(FacebookService, AFailedLoginIsReportedAsOne) {
  Texts events;
  login(events, owner_);
  reply("dialog/oauth", R"({"error":{"message":"no such account"}})", 400);
  login(events, owner_);
  failRequest("dialog/oauth");
  EXPECT_EQ(events, (Texts{"login failed", "login failed"}));
  EXPECT_EQ(fb().token(), "");
}

}  // namespace
}  // namespace lumora::testing
