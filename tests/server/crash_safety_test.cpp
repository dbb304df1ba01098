// lumora-server killed in the middle of a write load, and started on a database it may not write.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "loopback_client.hpp"
#include "server_process.hpp"
#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using CrashSafetyTest = ServerProcessTest;

TEST_F(CrashSafetyTest, AKillMidLoadLosesNoAcknowledgedPurchase) {
  {
    // Seeds the demo world, then makes the player rich enough to buy all along.
    ServerProcess first(dir_);
    ASSERT_NE(first.port(), 0) << first.read("err");
  }
  const std::string held =
      "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 1";
  {
    SqliteStorage storage(db());
    auto tx = storage.begin(TxMode::Write);
    tx->execute("UPDATE players SET coins = 100000000 WHERE fbid = ?", {std::string(player)});
    tx->commit();
  }
  const std::int64_t heldAtStart = storedInt(held);
  std::int64_t acknowledged = 0;
  constexpr int kills = 5, clients = 4;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    ServerProcess server(dir_);
    const unsigned short port = server.port();
    ASSERT_NE(port, 0) << server.read("err");
    const std::string token = signIn(port);
    ASSERT_FALSE(token.empty());
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&] {
        // Tool 1 costs 100; every "true" is a purchase the server has acknowledged.
        try {
          LoopbackClient client(port);
          while (!stop) {
            const auto r = client.request(
                {.target = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=1",
                 .token = token});
            if (!r) return;  // the server is gone
            if (r->status == 200 && r->body.find("\"status\":\"true\"") != std::string::npos)
              ++done;
          }
        } catch (const std::exception&) {
          // gone before this client connected
        }
      });
    }
    // Killed once the load is well under way, at a moment that varies with the round.
    while (done < 20 + 15 * round)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.killHard();
    stop = true;
    for (auto& t : threads)
      t.join();
    acknowledged += done;

    // The database opens and checks, and holds every purchase acknowledged, paid for.
    {
      SqliteStorage storage(db());
      auto tx = storage.begin(TxMode::Read);
      EXPECT_EQ(tx->queryOne("PRAGMA integrity_check")->text(0), "ok");
    }
    const std::int64_t bought = storedInt(held) - heldAtStart;
    EXPECT_GE(bought, acknowledged);
    // At most the requests in flight at the kill were done without their reply.
    EXPECT_LE(bought, acknowledged + clients * (round + 1));
    EXPECT_EQ(storedInt("SELECT coins FROM players WHERE fbid = ?"), 100000000 - 100 * bought);
  }
  // And it serves again on what the kills left.
  ServerProcess after(dir_);
  const unsigned short port = after.port();
  ASSERT_NE(port, 0) << after.read("err");
  const Reply r =
      httpGet(port, "/check-member.php?force&fbid=" + std::string(player), signIn(port));
  EXPECT_EQ(r.status, 200) << r.body;
  RecordProperty("acknowledged", static_cast<int>(acknowledged));
}

TEST_F(CrashSafetyTest, ADatabaseItMayNotWriteIsAClearErrorNotACrash) {
  {
    ServerProcess first(dir_);
    ASSERT_NE(first.port(), 0) << first.read("err");
    first.stop();
  }
  ASSERT_FALSE(std::filesystem::exists(db() + "-wal")) << "closed with its journal folded in";
  std::filesystem::permissions(db(), std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  ServerProcess server(dir_, true);
  const int end = server.waitEnd(10000);
  ASSERT_NE(end, -1) << "it served on a database it may not write";
  EXPECT_GT(end, 0);
  EXPECT_LT(end, 128) << "it stopped on a signal: " << server.read("err");
  EXPECT_NE(server.read("err").find("lumora.db"), std::string::npos)
      << "the message names the database: " << server.read("err");
}

}  // namespace
}  // namespace lumora::server::testing
