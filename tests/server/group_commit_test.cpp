// The one writer's requests committed together: each answered only once the commit holds it, a
// failing request alone rolled back, and a failing commit answered as failed for all it held.
#include "endpoints/group_commit.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "../support/scratch_folder.hpp"
#include "facebook/service_calls.hpp"
#include "mixed_load.hpp"
#include "storage/ranking_board.hpp"
#include "storage/rankings.hpp"
#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server {
namespace {

// Ids that count up from one base, so that fbidOf(2) is "300000000000002" and a job's index alone
// names its player.
std::string fbidOf(int i) {
  return std::to_string(300000000000000 + i);
}

// Begins a read transaction of its own at each call, so it sees what is stored at that moment. The
// player has to exist, as the row is used unchecked.
std::int64_t coinsOf(Storage& storage, int i) {
  auto tx = storage.begin(TxMode::Read);
  return tx->queryOne("SELECT coins FROM players WHERE fbid = ?", {fbidOf(i)})->integer(0);
}

// What one request of a batch does after adding a coin to its own player.
enum class Then {
  Commit,   // keeps it
  Refuse,   // is answered 400 without keeping it
  Violate,  // keeps a row that breaks a deferred foreign key: the batch's commit fails
  Abandon,  // ends the whole transaction, as SQLite does itself after some failures
};

// Each case gets a fresh database and one run() over its jobs. The coin is looked up twice: as
// each reply goes out, and for the first player again after the run.
TEST(GroupCommit, EachRequestIsAnsweredAsItsCommitLeftIt) {
  struct Case {
    const char* what;
    std::vector<Then> jobs;
    std::vector<int> statuses;
  } cases[] = {
      {"a request that fails touches no other",
       {Then::Commit, Then::Refuse, Then::Commit},
       {200, 400, 200}},
      {"a commit that fails keeps none and fails all",
       {Then::Commit, Then::Refuse, Then::Violate, Then::Commit},
       {500, 500, 500, 500}},
      {"a transaction given up fails what it held; the rest go in the next",
       {Then::Commit, Then::Abandon, Then::Commit},
       {503, 503, 200}},
  };
  for (const Case& c : cases) {
    lumora::testing::ScratchFolder dir("lumora-group-commit");
    SqliteStorage storage((dir / "db").string());
    inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
      // Being deferred, the key is checked at the commit and not at the insert. The bad row
      // therefore passes its own statement, and the failure comes only once the whole batch is to
      // be stored.
      tx.execute(
          "CREATE TABLE picks (player INTEGER REFERENCES players(seq) DEFERRABLE INITIALLY "
          "DEFERRED)");
      for (std::size_t i = 0; i < c.jobs.size(); ++i)
        tx.execute("INSERT INTO players (fbid, created_at, coins) VALUES (?, 0, 0)",
                   {fbidOf(static_cast<int>(i))});
    });
    StorageTrouble trouble;
    const ManualClock clock(0);
    GroupCommit group(storage, trouble, clock);
    // A request that is never answered keeps its 0, which no case expects.
    std::vector<int> statuses(c.jobs.size(), 0);
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < c.jobs.size(); ++i) {
      const int who = static_cast<int>(i);
      // Runs at the moment the group lets a reply go. A check after run() could not tell a reply
      // sent before its commit from one sent after it.
      const HttpReply reply = [&, who, i](HttpResponse r) {
        EXPECT_EQ(group.batch(), nullptr) << c.what << ": answered while its batch was open";
        // Read on a connection of its own: what it sees is committed.
        EXPECT_EQ(coinsOf(storage, who), r.status == 200 ? 1 : 0)
            << c.what << ": request " << i << " answered " << r.status;
        statuses[i] = r.status;
      };
      // The index, the step and the reply are captured by value, because the jobs run only after
      // this loop and its variables have ended.
      jobs.push_back([&, who, then = c.jobs[i], reply] {
        ASSERT_NE(group.batch(), nullptr);
        auto tx = group.batch()->begin(TxMode::Write);
        tx->execute("UPDATE players SET coins = coins + 1 WHERE fbid = ?", {fbidOf(who)});
        // Returns with tx uncommitted, so the coin added above has to be gone although the batch's
        // other requests keep theirs.
        if (then == Then::Refuse) return group.answer(reply, HttpResponse{400, "", "", {}});
        if (then == Then::Violate) tx->execute("INSERT INTO picks VALUES (999999)");
        if (then == Then::Abandon) {
          // Ends the transaction beneath the batch and not just this request's part. In the third
          // case the first request had already committed its part, yet it gets 503 too, while the
          // job after it gets 200.
          tx->execute("ROLLBACK");
        } else {
          tx->commit();
        }
        // This 200 is only what the job proposes. What the client gets is settled by the batch's
        // end: in the second case all four replies become 500, the refused request's 400 among
        // them.
        group.answer(reply, HttpResponse{200, "", "", {}});
      });
    }
    // The statuses are compared right after this call, so every reply has to be out by the time it
    // returns.
    group.run(jobs);
    EXPECT_EQ(statuses, c.statuses) << c.what;
    // The writer is free again, and the connections the batches used are sound.
    inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
      tx.execute("UPDATE players SET coins = coins + 10 WHERE fbid = ?", {fbidOf(0)});
    });
    // One coin from the batch and ten from the write above make 11 where the first request was
    // kept; where it was lost, only the ten are there.
    EXPECT_EQ(coinsOf(storage, 0), statuses[0] == 200 ? 11 : 10) << c.what;
  }
}

// The ranking board is asked directly after the batch, so it has to show the committed coins and
// none of those rolled back.
TEST(GroupCommit, TheRankingsFollowTheBatchAndNothingItRolledBack) {
  lumora::testing::ScratchFolder dir("lumora-group-commit");
  SqliteStorage storage((dir / "db").string());
  inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
    for (int i = 0; i < 3; ++i)
      tx.execute("INSERT INTO players (fbid, created_at, registered_at, coins) VALUES (?, 0, 0, 0)",
                 {fbidOf(i)});
  });
  StorageTrouble trouble;
  const ManualClock clock(0);
  GroupCommit group(storage, trouble, clock);
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < 3; ++i) {
    jobs.push_back([&, i] {
      auto tx = group.batch()->begin(TxMode::Write);
      // The three players are set to 100, 200 and 300 coins; the middle one, rolled back, stays at
      // 0.
      tx->execute("UPDATE players SET coins = ? WHERE fbid = ?", {100 * (i + 1), fbidOf(i)});
      if (i != 1) tx->commit();  // the second is rolled back
    });
  }
  group.run(jobs);
  auto tx = storage.begin(TxMode::Read);
  auto seqOf = [&](int i) {
    return tx->queryOne("SELECT seq FROM players WHERE fbid = ?", {fbidOf(i)})->integer(0);
  };
  const RankingBoard& board = storage.rankingBoard();
  EXPECT_EQ(board.ahead(RankingType::Coins, seqOf(2), 300), 0);
  // Only the player with 300 is ahead of 100. Had the rolled-back 200 reached the board, this
  // would be 2.
  EXPECT_EQ(board.ahead(RankingType::Coins, seqOf(0), 100), 1);
  EXPECT_EQ(board.ahead(RankingType::Coins, seqOf(1), 0), 2) << "its rolled-back coins count not";
}

TEST(GroupCommit, OnlyABatchThatKeptAWriteTellsTheLogWritesGoThroughAgain) {
  lumora::testing::ScratchFolder dir("lumora-group-commit");
  SqliteStorage storage((dir / "db").string());
  inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
    tx.execute("INSERT INTO players (fbid, created_at, coins) VALUES (?, 0, 0)", {fbidOf(0)});
  });
  StorageTrouble trouble;
  const ManualClock clock(0);
  GroupCommit group(storage, trouble, clock);
  // Runs a batch of one write, kept or dropped, and returns what was logged meanwhile. The job
  // sends no reply, as only the log matters here.
  auto batchOf = [&](bool keep) {
    std::vector<std::function<void()>> jobs{[&, keep] {
      auto tx = group.batch()->begin(TxMode::Write);
      tx->execute("UPDATE players SET coins = coins + 1 WHERE fbid = ?", {fbidOf(0)});
      if (keep) tx->commit();
    }};
    ::testing::internal::CaptureStderr();
    group.run(jobs);
    return ::testing::internal::GetCapturedStderr();
  };
  ::testing::internal::CaptureStderr();
  // There has to be a refused write first, or the log would have no recovery to tell of. What this
  // call itself prints is captured and dropped.
  trouble.refused(StorageUnavailable("the disk is full"), clock.nowMs());
  ::testing::internal::GetCapturedStderr();
  // The dropped batch goes first, so that the trouble is still open when the kept one follows and
  // ends it.
  EXPECT_EQ(batchOf(false).find("takes writes again"), std::string::npos)
      << "a batch whose requests were all refused";
  EXPECT_NE(batchOf(true).find("takes writes again"), std::string::npos);
}

TEST(ServiceCalls, HandsTheJobsQueuedTogetherToTheBatchUpToItsBound) {
  ServiceCalls calls(1, 100);
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::vector<std::size_t> sizes;
  std::atomic<int> late = 0;
  // The function is handed the jobs and has to run them itself; it notes the size of each batch
  // first.
  calls.takeInBatches(3, [&](std::vector<std::function<void()>>& jobs) {
    {
      const std::lock_guard lock(mutex);
      sizes.push_back(jobs.size());
    }
    for (auto& job : jobs)
      job();
  });
  // The first job holds the thread while the others queue behind it.
  bool started = false;
  // Two signals pass through one condition variable: started tells the test that the thread is
  // taken, and open lets the job end. Posting the others before started is set could put them into
  // the first batch.
  calls.post([&] {
    std::unique_lock lock(mutex);
    started = true;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started; });
  }
  std::atomic<int> ran = 0;
  for (int i = 0; i < 5; ++i)
    calls.post([&] { ++ran; });
  // Its deadline is the moment of posting, so it has passed by the time the held thread is free.
  // The last argument is then called in place of the job.
  calls.post([&] { ++ran; }, ServiceCalls::Clock::now(), [&] { ++late; });
  {
    const std::lock_guard lock(mutex);
    open = true;
  }
  changed.notify_all();
  // The counts are read straight after this, so the jobs still queued have to be dealt with before
  // stop() returns.
  calls.stop();
  EXPECT_EQ(ran, 5);
  EXPECT_EQ(late, 1) << "a job past its deadline is answered late, not run";
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.front(), 1u);
  std::size_t total = 0;
  for (std::size_t n : sizes) {
    EXPECT_LE(n, 3u);
    total += n;
  }
  // The holding job and the five counted ones make six; the late one is in no batch. With a bound
  // of 3, the five need at least two batches.
  EXPECT_EQ(total, 6u);
}

// Through the server: purchases at once, each reply's balance already stored when it arrives.
using GroupCommitServerTest = testing::ServerTest;

TEST_F(GroupCommitServerTest, APurchaseIsAnsweredOnlyOnceItsBalanceIsStored) {
  const std::string fbid = testing::player;
  // Enough for every purchase below, so that none is refused for want of coins.
  constexpr std::int64_t start = 1'000'000;
  sql("UPDATE players SET coins = ? WHERE fbid = ?", {start, fbid});
  const std::string token = login(fbid);
  const std::string buy = "/buy-tool.php?force&fbid=" + fbid + "&toolid=3";
  // The player may own some of this tool already, so the end is compared with this count and not
  // with zero.
  const std::int64_t heldBefore = sqlInt(
      "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 3", {fbid});
  std::atomic<int> bought = 0;
  std::vector<std::function<void()>> clients;
  for (int i = 0; i < 12; ++i) {
    // A failed ASSERT leaves only this client's function; the purchases it then skips show in the
    // total of 96 below.
    clients.push_back([&] {
      for (int k = 0; k < 8; ++k) {
        const testing::Reply r = testing::httpGet(port(), buy, token);
        ASSERT_EQ(r.status, 200) << r.body;
        const auto body = r.json();
        ASSERT_EQ(body["status"], "true") << r.body;
        ++bought;
        // Balances only fall here: one stored above the reply's is a reply sent before its commit.
        EXPECT_LE(sqlInt("SELECT coins FROM players WHERE fbid = ?", {fbid}),
                  body["coin"].get<std::int64_t>());
      }
    });
  }
  testing::together(clients);
  EXPECT_EQ(bought, 96);
  // 12 clients buying 8 times at 150 coins spend 14,400, which leaves 985,600. An update lost
  // between two purchases would leave more.
  EXPECT_EQ(sqlInt("SELECT coins FROM players WHERE fbid = ?", {fbid}), start - 150 * bought);
  EXPECT_EQ(sqlInt("SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 3",
                   {fbid}),
            heldBefore + bought);
}

}  // namespace
}  // namespace lumora::server
