#include "mixed_load.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "stored_records.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {

namespace {

// The campaign's donation total as the server counts it.
constexpr const char* kDonatedTotal =
    "SELECT (SELECT donated FROM campaign WHERE id = 1) + "
    "(SELECT COALESCE(SUM(donated), 0) FROM donation_parts)";

// Friends of the demo player who play; the player has sent 3 water today already, not 4.
const std::string three = "100000000000003";
const std::string four = "100000000000004";

class MixedLoad {
 public:
  // Keeps a reference to the storage, which must outlive the object.
  MixedLoad(Storage& storage, unsigned short port, std::string token)
      : storage_(storage), port_(port), token_(std::move(token)) {}
  void run();

 private:
  unsigned short port() const { return port_; }
  void sql(const std::string& statement, const std::vector<Value>& params = {}) {
    storeSql(storage_, statement, params);
  }
  std::int64_t sqlInt(const std::string& query, const std::vector<Value>& params = {}) {
    return storedInt(storage_, query, params);
  }
  std::int64_t coins(const std::string& who) { return coinsOf(storage_, who); }
  std::int64_t held(const std::string& who, int toolid) { return heldBy(storage_, who, toolid); }
  void give(const std::string& who, int toolid, int num) { giveTools(storage_, who, toolid, num); }
  // A friend's request to the player for one floss (3): the target that serves it.
  // A friend asks once per mission and tool, so each request names a mission of its own.
  std::string flossRequest(const std::string& from, int mission) {
    // The request goes in first, because the notification stores its id.
    sql("INSERT INTO tool_requests (fbid, provinceid, missionid, toolid, num, created_at) "
        "VALUES (?, ?, ?, 3, 1, 0)",
        {from, static_cast<std::int64_t>(mission), static_cast<std::int64_t>(mission)});
    // The highest id is the row just inserted only while nobody else writes, so this may run
    // before the clients start but not among them.
    const std::int64_t id = sqlInt("SELECT MAX(id) FROM tool_requests");
    sql("INSERT INTO notifications (fbid, from_id, kind, toolid, num, request_id, created_at) "
        "VALUES (?, ?, '2', 3, 1, ?, 0)",
        {std::string(player), from, id});
    const std::int64_t notice = sqlInt("SELECT MAX(id) FROM notifications");
    return "/send-tool.php?force&fbid=" + std::string(player) + "&fbfirstname=x&friendid=" + from +
           "&notiid=" + std::to_string(notice) + "&toolid=3&num=1&requestid=" + std::to_string(id);
  }

  Storage& storage_;
  const unsigned short port_;
  const std::string token_;
};

void MixedLoad::run() {
  // The mission of province 4 wants two toothbrushes (held), a floss and two toothpastes.
  give(player, 2, 2);
  // Floss enough that donations go through whatever the order.
  give(player, 3, 12);
  // Coins for a hundred of the purchases below, so that some are refused.
  sql("UPDATE players SET coins = 15000 WHERE fbid = ?", {std::string(player)});
  std::vector<std::string> serve;
  for (int i = 0; i < 6; ++i)
    serve.push_back(flossRequest(i % 2 ? three : four, i / 2 + 1));
  const std::int64_t before = coins(player);
  const std::int64_t flossBefore = held(player, 3);
  const std::string buy = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=3";
  const std::string water = "/send-water.php?force&fbid=" + std::string(player) +
                            "&fbname=x&fbfirstname=x&friendid=" + four;
  // Floss is bought, sent and donated at once: all three move the same row.
  const std::string donate =
      "/send-donate.php?force&fbid=" + std::string(player) + "&toolid=3&num=1";
  const std::string handIn = "/send-mission.php?force&fbid=" + std::string(player) +
                             "&provinceid=4&missionid=4&tool1=&tool2=&tool3=";

  std::atomic<int> bought{0}, watered{0}, sent{0}, paid{0}, donated{0}, operations{0}, failures{0};
  auto client = [&](const std::string& target, std::atomic<int>& done, int times) {
    return [&, target, times] {
      for (int k = 0; k < times; ++k) {
        const Reply r = httpGet(port(), target, token_);
        ++operations;
        if (r.status != 200) {
          ++failures;
          ADD_FAILURE() << target << ": " << r.status << " " << r.body;
        } else if (r.json()["status"] == "true") {
          ++done;
        }
      }
    };
  };
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < 16; ++i)
    jobs.push_back(client(buy, bought, 10));
  for (int i = 0; i < 6; ++i)
    jobs.push_back(client(water, watered, 1));
  for (const std::string& target : serve) {
    for (int i = 0; i < 3; ++i)
      jobs.push_back(client(target, sent, 1));
  }
  for (int i = 0; i < 6; ++i)
    jobs.push_back(client(handIn, paid, 1));
  for (int i = 0; i < 12; ++i)
    jobs.push_back(client(donate, donated, 3));
  const std::int64_t campaignBefore = sqlInt(kDonatedTotal);
  const std::int64_t playerDonatedBefore =
      sqlInt("SELECT donated FROM players WHERE fbid = ?", {std::string(player)});
  together(jobs);

  EXPECT_EQ(failures, 0);
  EXPECT_EQ(operations, 160 + 6 + 18 + 6 + 36);
  EXPECT_LE(watered, 1);
  EXPECT_LE(sent, 6) << "each request is served once";
  EXPECT_LE(paid, 1);
  EXPECT_GE(bought, 100);
  EXPECT_LT(bought, 160);
  // Tool 3 costs 150; water pays 10, a tool sent 20, the mission 300.
  EXPECT_EQ(coins(player), before - 150 * bought + 10 * watered + 20 * sent + 300 * paid);
  EXPECT_GE(coins(player), 0);
  EXPECT_GT(donated, 0);
  EXPECT_EQ(held(player, 3), flossBefore + bought - sent - donated);
  EXPECT_EQ(sqlInt("SELECT donated FROM players WHERE fbid = ?", {std::string(player)}),
            playerDonatedBefore + donated);
  EXPECT_EQ(sqlInt(kDonatedTotal), campaignBefore + donated);
  EXPECT_EQ(held(three, 3) + held(four, 3), sent);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM notifications WHERE kind = '3'"), sent.load());
  ::testing::Test::RecordProperty("operations", operations.load());
}

}  // namespace

// The threads gather at a gate so that they overlap; started one by one, the early ones could
// finish before the last exists. The call returns when all jobs are done.
void together(const std::vector<std::function<void()>>& jobs) {
  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  std::vector<std::thread> threads;
  for (const auto& job : jobs) {
    // Each thread gets its own copy of the job, while the gate is shared by reference and outlives
    // them through the joins.
    threads.emplace_back([&, job] {
      {
        std::unique_lock lock(m);
        // The condition covers waking without cause as well as a thread that arrives after the
        // gate has opened, which would otherwise wait forever.
        cv.wait(lock, [&] { return go; });
      }
      job();
    });
  }
  {
    // Set under the lock, so that it cannot slip in between a thread's check of go and its going
    // to sleep, where the notification would be lost.
    std::lock_guard lock(m);
    go = true;
  }
  cv.notify_all();
  for (auto& t : threads)
    t.join();
}

void expectMixedLoadLosesAndDoublesNothing(Storage& storage, unsigned short port,
                                           const std::string& token) {
  MixedLoad(storage, port, token).run();
}

}  // namespace lumora::server::testing
