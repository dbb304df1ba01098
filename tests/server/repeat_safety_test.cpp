// A write sent again under the same Idempotency-Key is done once: its reply lost on the way, or
// its commit's outcome unknown to the server, the repeat gets the first answer.
#include <chrono>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// The demo player has 1,500 coins; tool 3 costs 150.
class RepeatSafetyTest : public ServerTest {
 protected:
  std::int64_t coins() { return sqlInt("SELECT coins FROM players WHERE fbid = ?", {player}); }
  std::string buy(int toolid) const {
    return "/buy-tool.php?force&fbid=" + std::string(player) +
           "&price=1&toolid=" + std::to_string(toolid);
  }
  Reply send(const std::string& target, const std::string& key) const {
    return LoopbackClient(port())
        .request({.target = target, .token = login(player), .idempotencyKey = key})
        .value_or(Reply{});
  }
};

TEST_F(RepeatSafetyTest, AWriteWhoseReplyWasCutOffIsDoneOnceHoweverOftenItIsSent) {
  const std::string token = login(player);
  {
    // The request goes out and the connection is cut before its reply: the client cannot know
    // whether the purchase was made.
    LoopbackClient cut(port());
    cut.send("GET " + buy(3) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
             "\r\nIdempotency-Key: k-1\r\n\r\n");
  }
  for (int i = 0; i < 500 && coins() == 1500; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(coins(), 1350) << "the cut request was done";

  const Reply again = send(buy(3), "k-1");
  EXPECT_EQ(again.status, 200) << again.body;
  EXPECT_TRUE(again.replayed);
  EXPECT_EQ(again.json()["status"], "true");
  EXPECT_EQ(coins(), 1350) << "not bought twice";

  // A new key is a new purchase; a repeat of that one answers what it answered the first time.
  const Reply second = send(buy(3), "k-2");
  EXPECT_FALSE(second.replayed);
  EXPECT_EQ(coins(), 1200);
  const Reply secondAgain = send(buy(3), "k-2");
  EXPECT_TRUE(secondAgain.replayed);
  EXPECT_EQ(secondAgain.body, second.body);
  EXPECT_EQ(coins(), 1200);
}

TEST_F(RepeatSafetyTest, RepeatsSentAtOnceMakeOneWrite) {
  std::vector<Reply> replies(8);
  std::vector<std::thread> threads;
  for (auto& reply : replies)
    threads.emplace_back([&] { reply = send(buy(3), "at-once"); });
  for (auto& t : threads)
    t.join();
  for (const Reply& r : replies) {
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, replies.front().body);
  }
  EXPECT_EQ(coins(), 1350);
}

TEST_F(RepeatSafetyTest, AKeyThatDoesNotFitItsRequestDoesNothing) {
  ASSERT_EQ(send(buy(3), "k-1").status, 200);
  ASSERT_EQ(coins(), 1350);
  struct Case {
    std::string target, key;
    int status;
  } cases[] = {
      {buy(4), "k-1", 422},                  // another request under a key already used
      {buy(3), "k 1", 400},                  // not a key a client makes
      {buy(3), std::string(101, 'k'), 400},  // too long
      {buy(3), "k-1\xe0\xb8\x81", 400},      // not plain text
  };
  for (const Case& c : cases) {
    const Reply r = send(c.target, c.key);
    EXPECT_EQ(r.status, c.status) << c.key << ": " << r.body;
    EXPECT_EQ(r.json()["status"], "false");
  }
  EXPECT_EQ(coins(), 1350);
}

TEST_F(RepeatSafetyTest, ARepliesKeptForADayAreForgotten) {
  ASSERT_EQ(send(buy(3), "k-1").status, 200);
  advanceHours(25);
  server_->housekeep();
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM kept_replies"), 0);
}

// A player asking faster than a person could is asked to wait, and nothing of what they asked
// for is done; other players are not held up.
class RateLimitTest : public RepeatSafetyTest {
 protected:
  void configure(ServerOptions& options) override {
    options.settings.rate_limit_burst = 5;
    options.settings.rate_limit_per_second = 2;
  }
};

TEST_F(RateLimitTest, ABurstPastTheBucketAnswers429UntilItRefills) {
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(call("load-my-data.php", player)["status"], "true") << i;
  const Reply refused = send(buy(3), "");
  EXPECT_EQ(refused.status, 429) << refused.body;
  EXPECT_EQ(refused.retryAfter, "1");
  EXPECT_EQ(refused.json()["status"], "false");
  EXPECT_EQ(coins(), 1500) << "nothing bought";
  EXPECT_EQ(call("load-my-data.php", finisher)["status"], "true") << "another player's own bucket";

  advanceHours(0.5 / 3600);  // half a second: one request's worth at two a second
  EXPECT_EQ(send(buy(3), "").status, 200);
  EXPECT_EQ(coins(), 1350);
  EXPECT_EQ(send(buy(3), "").status, 429);
}

}  // namespace
}  // namespace lumora::server::testing
