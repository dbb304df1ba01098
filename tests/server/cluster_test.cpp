// Two lumora-server processes on one PostgreSQL database behind nginx: what holds for one server
// holds for the pair, and one of them killed mid-load loses no acknowledged write while the
// other keeps answering.
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "loopback_client.hpp"
#include "mixed_load.hpp"
#include "nginx_balancer.hpp"
#include "server_process.hpp"
#include "storage/postgres_storage.hpp"
#include "stored_records.hpp"
#include "test_database.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// Each test gets its own database, two server processes on it and a balancer in front. storage_
// talks to the database directly, past both servers, so a result can be checked whichever server
// did the work.
class ClusterTest : public ServerProcessTest {
 protected:
  void SetUp() override {
    // A skip returns from SetUp at once, but TearDown still runs; the pointers are then null and
    // the vector empty, and resetting those does nothing.
    if (TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs LUMORA_TEST_POSTGRES";
    if (!NginxBalancer::available()) GTEST_SKIP() << "needs nginx";
    ServerProcessTest::SetUp();
    database_ = std::make_unique<TestDatabase>(dir_, "cluster");
    // The first seeds the demo world; the second finds it there.
    for (const char* name : {"a", "b"}) {
      std::filesystem::create_directories(dir_ / name);
      servers_.push_back(std::make_unique<ServerProcess>(dir_ / name, false, database_->address()));
      // The balancer is built from these ports, so a server that did not get one ends the set-up
      // here.
      ASSERT_NE(servers_.back()->port(), 0) << servers_.back()->read("err");
    }
    balancer_ = std::make_unique<NginxBalancer>(
        dir_ / "nginx", std::vector<unsigned short>{servers_[0]->port(), servers_[1]->port()});
    ASSERT_NE(balancer_->port(), 0) << "nginx did not start";
    storage_ = std::make_unique<PostgresStorage>(database_->address(), 2);
  }
  // Goes in the reverse order of SetUp, so the database goes only after the storage and servers
  // that use it.
  void TearDown() override {
    storage_.reset();
    balancer_.reset();
    servers_.clear();
    database_.reset();
    ServerProcessTest::TearDown();
  }

  // The query must have one placeholder, which takes the player's fbid.
  std::int64_t stored(const std::string& query) {
    return testing::storedInt(*storage_, query, {std::string(player)});
  }

  std::unique_ptr<TestDatabase> database_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
  std::unique_ptr<NginxBalancer> balancer_;
  std::unique_ptr<PostgresStorage> storage_;
};

TEST_F(ClusterTest, MixedRequestsThroughTheBalancerLoseAndDoubleNothing) {
  expectMixedLoadLosesAndDoublesNothing(*storage_, balancer_->port(), signIn(balancer_->port()));
}

TEST_F(ClusterTest, AServerKilledMidLoadLosesNoAcknowledgedWriteAndTheOtherKeepsAnswering) {
  // Enough for a million purchases at 100 each, so no purchase is refused for want of coins.
  storeSql(*storage_, "UPDATE players SET coins = 100000000 WHERE fbid = ?", {std::string(player)});
  // SUM over no rows is NULL; COALESCE makes it 0 for a player who holds none of the tool.
  const std::string held =
      "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 1";
  const std::int64_t heldAtStart = stored(held);
  const unsigned short port = balancer_->port();
  const std::string token = signIn(port);
  ASSERT_FALSE(token.empty());

  std::atomic<int> acknowledged{0}, unanswered{0}, afterKill{0};
  std::atomic<bool> killed{false}, stop{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c) {
    // The threads use this test's locals by reference. An ASSERT, which returns early, must not
    // stand between here and the joins: destroying a thread that was not joined ends the process.
    clients.emplace_back([&] {
      auto client = std::make_unique<LoopbackClient>(port);
      while (!stop) {
        // Tool 1 costs 100; every "true" is a purchase acknowledged.
        const auto r = client->request(
            {.target = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=1",
             .token = token},
            5000);
        if (r && r->status == 200 && r->body.find("\"status\":\"true\"") != std::string::npos) {
          ++acknowledged;
          // A reply read just before the kill can still be counted here, but at most one for each
          // of the six clients, far below the hundred awaited.
          if (killed) ++afterKill;
        } else {
          // Lost with the server, or refused by the balancer: may or may not have been done.
          ++unanswered;
          // The old connection may be broken, or may still deliver a late reply that would be
          // taken for the answer to the next request.
          client = std::make_unique<LoopbackClient>(port);
        }
      }
    });
  }
  // Gives up after 30 seconds without failing by itself; the check on afterKill below reports a
  // wait that ran out.
  const auto waitFor = [](const std::atomic<int>& count, int target) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (count < target && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  waitFor(acknowledged, 100);
  servers_[0]->killHard();
  killed = true;
  waitFor(afterKill, 100);
  stop = true;
  for (auto& t : clients)
    t.join();

  EXPECT_GE(afterKill, 100) << "the other server kept answering";
  const std::int64_t bought = stored(held) - heldAtStart;
  // With 900 acknowledged and 7 unanswered, 900 to 907 purchases may be stored: fewer means a lost
  // write, more means one done twice.
  EXPECT_GE(bought, acknowledged);
  EXPECT_LE(bought, acknowledged + unanswered);
  // Every purchase done was paid for, once.
  EXPECT_EQ(stored("SELECT coins FROM players WHERE fbid = ?"), 100000000 - 100 * bought);
  const Reply r = httpGet(port, "/check-member.php?force&fbid=" + std::string(player), token);
  EXPECT_EQ(r.status, 200) << r.body;
  RecordProperty("acknowledged", acknowledged.load());
  RecordProperty("unanswered", unanswered.load());
}

TEST(ClusterStartTest, TwoServersStartingAtOnceOnAnEmptyDatabaseBothStart) {
  if (TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs LUMORA_TEST_POSTGRES";
  const auto dir =
      std::filesystem::temp_directory_path() / ("lumora-start-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TestDatabase database(dir, "start");
  std::vector<std::unique_ptr<Server>> servers(2);
  std::vector<std::string> errors(2);
  std::vector<std::thread> starts;
  for (std::size_t i = 0; i < servers.size(); ++i) {
    starts.emplace_back([&, i] {
      ServerOptions options;
      options.http.port = 0;
      options.dbPath = database.address();
      options.demo = true;
      options.standIn = true;
      // An exception that leaves a thread's function ends the process, so its text is kept for the
      // check below. Each thread writes only its own slot of the two vectors, so they need no
      // lock.
      try {
        servers[i] = std::make_unique<Server>(std::move(options), sharedContent());
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  for (auto& t : starts)
    t.join();
  EXPECT_EQ(errors, std::vector<std::string>(2)) << "both migrate and find one demo world";
  // Both servers go before their folder is removed; left to the end of the scope, they would
  // outlive it.
  servers.clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumora::server::testing
