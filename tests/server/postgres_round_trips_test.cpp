// A PostgreSQL transaction sends its opening (the player's lock and BEGIN) with its first
// statement, and a write's commit with the unlock; a read's end and a rollback are not waited
// for. None of these costs a round trip of its own.
#include <gtest/gtest.h>

#include <chrono>

#include "../support/scratch_folder.hpp"
#include "storage/postgres_storage.hpp"
#include "test_database.hpp"

namespace lumora::server {
namespace {

constexpr const char* player = "100000000000001";

TEST(PostgresRoundTrips, TheOpeningGoesWithTheFirstStatementAndTheUnlockWithTheCommit) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-round-trips");
  testing::TestDatabase database(dir.path(), "trips");
  PostgresStorage storage(database.address(), 2);
  // `steps`: "s" a statement waited for, "q" one queued to go with the next.
  const struct Case {
    const char* what;
    TxMode mode;
    const char* player;
    const char* steps;
    bool commit;
    std::int64_t trips;
  } cases[] = {
      {"a read of one statement", TxMode::Read, "", "s", true, 1},
      {"a read of three", TxMode::Read, "", "sss", true, 3},
      {"a read left without commit rolls back", TxMode::Read, "", "s", false, 1},
      {"a player's write, its lock opening it", TxMode::Write, player, "ss", true, 3},
      {"a player's write rolled back, then unlocked", TxMode::Write, player, "ss", false, 3},
      {"a write of no player", TxMode::Write, "", "s", true, 2},
      {"a transaction that ran nothing", TxMode::Write, player, "", true, 0},
      {"a queued change goes with the next statement", TxMode::Write, player, "sqqs", true, 3},
      {"a queued change last is sent before the commit", TxMode::Write, player, "sq", true, 3},
  };
  const auto trips = [&] { return storage.poolFigures()->roundTrips; };
  for (const Case& c : cases) {
    // Twice: the first prepares the statements on the connection, the second is counted.
    for (int round = 0; round < 2; ++round) {
      const std::int64_t before = trips();
      {
        auto tx = storage.beginFor(c.mode, c.player);
        for (const char* step = c.steps; *step; ++step) {
          if (*step == 'q') {
            tx->executeQueued("SELECT ? * 2", {std::int64_t{1}});
          } else {
            EXPECT_EQ(tx->queryOne("SELECT ? + 1", {std::int64_t{1}})->integer(0), 2) << c.what;
          }
        }
        if (c.commit) tx->commit();
      }
      if (round == 1) {
        EXPECT_EQ(trips() - before, c.trips) << c.what;
      }
    }
  }
  // No lock was left held by this database's connections.
  auto tx = storage.begin(TxMode::Read);
  EXPECT_EQ(tx->queryOne("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                         "WHERE l.locktype = 'advisory' "
                         "AND a.application_name = current_setting('application_name')")
                ->integer(0),
            0);
}

// A queued change that fails fails the statement it went with; what was prepared beside it is
// prepared again when next used, and the connection serves the next transaction.
TEST(PostgresRoundTrips, AQueuedChangeThatFailsFailsTheNextStatement) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-round-trips");
  testing::TestDatabase database(dir.path(), "queued");
  PostgresStorage storage(database.address(), 2);
  {
    auto tx = storage.beginFor(TxMode::Write, player);
    tx->queryOne("SELECT 1");
    tx->executeQueued("SELECT 1 / (? - 1)", {std::int64_t{1}});  // division by zero
    tx->executeQueued("SELECT ? * 3", {std::int64_t{1}});        // never runs
    EXPECT_THROW(tx->queryOne("SELECT ? * 4", {std::int64_t{1}}), std::runtime_error);
  }
  auto tx = storage.beginFor(TxMode::Write, player);
  EXPECT_EQ(tx->queryOne("SELECT ? * 3", {std::int64_t{2}})->integer(0), 6);
  EXPECT_EQ(tx->queryOne("SELECT ? * 4", {std::int64_t{2}})->integer(0), 8);
  tx->executeQueued("SELECT ? * 3", {std::int64_t{2}});
  tx->commit();
  EXPECT_EQ(storage.poolFigures()->open, 1) << "the same connection throughout";
}

// A player's lock that does not come in time fails the transaction, though the BEGIN and the
// statement's prepare sent with it went through: the connection then serves the next one, the
// same statement included.
TEST(PostgresRoundTrips, ALockNotHadInTimeLeavesTheConnectionFitForTheNext) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-round-trips");
  testing::TestDatabase database(dir.path(), "lock");
  PostgresStorage storage(database.address(), 2, std::chrono::milliseconds(1000));
  PostgresStorage other(database.address(), 2);
  auto holder = other.beginFor(TxMode::Write, player);
  holder->queryOne("SELECT 1");  // holds the player's lock
  {
    auto tx = storage.beginFor(TxMode::Write, player);
    EXPECT_THROW(tx->queryOne("SELECT ? * 5", {std::int64_t{1}}), StorageUnavailable);
  }
  holder.reset();
  auto tx = storage.beginFor(TxMode::Write, player);
  EXPECT_EQ(tx->queryOne("SELECT ? * 5", {std::int64_t{2}})->integer(0), 10);
  tx->commit();
  EXPECT_EQ(storage.poolFigures()->open, 1) << "the same connection throughout";
}

// Advisory locks are the whole database's: a player's lock in one campaign's schema holds up
// nobody in another schema, whose player of the same id is someone else.
TEST(PostgresRoundTrips, APlayersLockHoldsUpNoOneInAnotherSchema) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-round-trips");
  testing::TestDatabase first(dir.path(), "lock_one"), second(dir.path(), "lock_two");
  PostgresStorage one(first.address(), 2), other(second.address(), 2, std::chrono::seconds(2));
  auto held = one.beginFor(TxMode::Write, player);
  held->queryOne("SELECT 1");  // the lock is taken with the first statement
  auto beside = other.beginFor(TxMode::Write, player);
  EXPECT_EQ(beside->queryOne("SELECT 1")->integer(0), 1);
  beside->commit();
  held->commit();
}

}  // namespace
}  // namespace lumora::server
