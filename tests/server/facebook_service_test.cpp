// The game server against an outside Facebook service: slow, refusing, or asked with malformed
// requests, and the methods every endpoint takes.
#include <atomic>
#include <chrono>
#include <thread>

#include "facebook_peer.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

struct Answer {
  int status = 0;  // 0: no answer within 10 s
  std::string allow;
  std::string body;
};

// One request with any method; a reply that does not come within 10 s is no answer.
Answer exchange(unsigned short port, const std::string& method, const std::string& target,
                const std::string& token, const std::string& body = "") {
  try {
    LoopbackClient client(port);
    const auto res = client.request(
        {.method = method, .target = target, .token = token, .body = body, .form = !body.empty()},
        10000);
    if (!res) return {};
    return {res->status, res->allow, res->body};
  } catch (const std::exception&) {
    return {};  // nothing listens
  }
}

const std::string memberCheck = "/check-member.php?force&fbid=" + std::string(player);

// A server whose Facebook service is the peer: it knows the demo player's and the newcomer's
// tokens, and takes its time over any token that begins with "SLOW".
class OutsideServiceTest : public ServerTest {
 protected:
  void configure(ServerOptions& options) override {
    options.standIn = false;
    options.graphUrl = peer_.base();
    options.serviceThreads = 8;
    options.serviceQueue = 8;
    options.serviceCallsPerPlayer = 8;
  }
  void TearDown() override {
    peer_.release();
    for (auto& t : waiting_)
      t.join();
    ServerTest::TearDown();
  }
  Answer get(const std::string& target, const std::string& token) {
    return exchange(port(), "GET", target, token);
  }

  FacebookPeer peer_{{{"TOKEN-A", player}, {"TOKEN-B", newcomer}, {"LATEFRIENDS-A", player}}};
  std::vector<std::thread> waiting_;
};

TEST_F(OutsideServiceTest, ASlowServiceDelaysNoOtherPlayer) {
  // Today's friend list is read already, so that no read of it takes a place in the queue.
  sql("INSERT INTO friend_sync (fbid, day) VALUES (?, ?) ON CONFLICT (fbid) DO UPDATE SET day = "
      "excluded.day",
      {std::string(player), thaiDay(clock_->nowMs())});
  ASSERT_EQ(get(memberCheck, "TOKEN-A").status, 200);  // checked once, and kept

  std::vector<int> slow(8, -1);
  for (int i = 0; i < 8; ++i) {
    waiting_.emplace_back([this, &slow, i] {
      slow[i] =
          get("/check-member.php?force&fbid=" + std::string(newcomer), "SLOW" + std::to_string(i))
              .status;
    });
  }
  ASSERT_TRUE(peer_.waitForHeld(8));

  // While eight sign-ins wait on the service, the signed-in player reads and writes as ever.
  for (const char* target : {"/load-my-data.php", "/drink-water.php", "/check-member.php"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(get(std::string(target) + "?force&fbid=" + player, "TOKEN-A").status, 200);
  }
  EXPECT_EQ(peer_.held(), 8);
  // One more finds every service thread taken: told to come back, not queued without end.
  EXPECT_EQ(get(memberCheck, "SLOW-more").status, 503);

  peer_.release();
  for (auto& t : waiting_)
    t.join();
  waiting_.clear();
  for (int status : slow)
    EXPECT_EQ(status, 401);
}

// A service that hangs for some calls: 40 sign-ins of one account that never get an answer,
// queued calls that pass their deadline, a friend list that never comes.
class HungServiceTest : public OutsideServiceTest {
 protected:
  void configure(ServerOptions& options) override {
    OutsideServiceTest::configure(options);
    options.serviceThreads = 4;
    options.serviceQueue = 256;
    options.serviceCallsPerPlayer = 2;
    options.queueWait = std::chrono::milliseconds(300);
  }
  // Sign-ins that the service holds, each from a thread of its own; counts those answered.
  void hangSignIns(int count, const std::string& fbid) {
    for (int i = 0; i < count; ++i) {
      waiting_.emplace_back([this, fbid, i] {
        const int status =
            get("/check-member.php?force&fbid=" + fbid, "SLOW" + fbid + std::to_string(i)).status;
        if (status == 503) ++refused_;
      });
    }
  }
  bool waitForRefused(int count) {
    for (int i = 0; i < 1000 && refused_ < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return refused_ >= count;
  }
  std::atomic<int> refused_{0};
};

TEST_F(HungServiceTest, OnePlayersHungSignInsHoldOnlyTheirShareAndAreToldToComeBack) {
  hangSignIns(40, newcomer);
  ASSERT_TRUE(peer_.waitForHeld(2));
  ASSERT_TRUE(waitForRefused(38)) << "answered 503 at once, not queued";
  EXPECT_EQ(peer_.held(), 2);
  // A new player whose token the service answers at once is checked at once.
  EXPECT_EQ(get(memberCheck, "TOKEN-A").status, 200);
}

TEST_F(HungServiceTest, ACallStillQueuedAtItsDeadlineIsAnswered503) {
  // Every service thread held, two by each of two players.
  hangSignIns(2, newcomer);
  hangSignIns(2, finisher);
  ASSERT_TRUE(peer_.waitForHeld(4));
  LoopbackClient client(port());
  const auto r = client.request({.target = memberCheck, .token = "TOKEN-A"}, 10000);
  ASSERT_TRUE(r) << "no answer while the service hangs";
  EXPECT_EQ(r->status, 503) << r->body;
  EXPECT_EQ(r->retryAfter, "5");
  EXPECT_EQ(peer_.held(), 4);
  peer_.release();
  EXPECT_EQ(get(memberCheck, "TOKEN-A").status, 200) << "asked again once the service answers";
}

TEST_F(HungServiceTest, AFriendListThatNeverComesHoldsNoRequest) {
  // The token is checked at once; the day's friend list is held.
  for (const char* target : {"/check-member.php", "/load-my-data.php", "/load-thumb.php"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(get(std::string(target) + "?force&obj=4&fbid=" + player, "LATEFRIENDS-A").status,
              200);
  }
  // The read goes out beside the requests, so it may reach the service after they are answered.
  ASSERT_TRUE(peer_.waitForHeld(1));
  EXPECT_EQ(peer_.held(), 1) << "one friend-list read on its way, not one a request";
}

TEST_F(OutsideServiceTest, ARefusalIsRememberedForAWhile) {
  EXPECT_EQ(get(memberCheck, "FORGED").status, 401);
  const int asked = peer_.requests();
  EXPECT_EQ(get(memberCheck, "FORGED").status, 401);
  EXPECT_EQ(peer_.requests(), asked) << "not asked again";
  clock_->advanceMs(61'000);
  EXPECT_EQ(get(memberCheck, "FORGED").status, 401);
  EXPECT_EQ(peer_.requests(), asked + 1);
}

TEST_F(OutsideServiceTest, AMalformedQueryIsABadRequestOrUnauthorizedNeverAnError) {
  ASSERT_EQ(get(memberCheck, "TOKEN-A").status, 200);
  struct Case {
    const char* name;
    const char* method;
    std::string target;
    const char* token;
    std::string body;
    int status;
  } cases[] = {
      {"known token", "GET", "/check-member.php?force&fbid=%zz", "TOKEN-A", "", 400},
      {"token not yet checked", "GET", "/check-member.php?force&fbid=%zz", "TOKEN-B", "", 400},
      {"refused token", "GET", "/check-member.php?force&fbid=%zz", "NOBODY", "", 401},
      {"malformed form", "POST", "/register.php?force=0", "TOKEN-A", "fbid=%%", 400},
      {"another's fbid, unchecked", "GET", memberCheck, "TOKEN-B", "", 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exchange(port(), c.method, c.target, c.token, c.body).status, c.status);
  }
}

using MethodTest = ServerTest;

TEST_F(MethodTest, AWrongMethodAnswers405WithTheOneAllowed) {
  const std::string token = login(player);
  sql("UPDATE players SET water = 10 WHERE fbid = ?", {std::string(player)});
  const std::string fbid = std::string("?force&fbid=") + player;
  struct Case {
    const char* method;
    std::string target;
    const char* allow;
  } cases[] = {
      {"DELETE", "/drink-water.php" + fbid, "GET"},
      {"HEAD", "/drink-water.php" + fbid, "GET"},
      {"POST", "/check-member.php" + fbid, "GET"},
      {"GET", "/register.php" + fbid, "POST"},
      {"PUT", "/register.php" + fbid, "POST"},
      {"POST", "/graph/dialog/oauth?client_id=1000000000001", "GET"},
      {"DELETE", "/images/special/01.png", "GET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target);
    const Answer a = exchange(port(), c.method, c.target, token);
    EXPECT_EQ(a.status, 405);
    EXPECT_EQ(a.allow, c.allow);
  }
  EXPECT_EQ(sqlInt("SELECT water FROM players WHERE fbid = ?", {std::string(player)}), 10)
      << "no wrong method drank";
  EXPECT_EQ(exchange(port(), "GET", "/drink-water.php" + fbid, token).status, 200);
  EXPECT_EQ(sqlInt("SELECT water FROM players WHERE fbid = ?", {std::string(player)}), 100);
}

}  // namespace
}  // namespace lumora::server::testing
