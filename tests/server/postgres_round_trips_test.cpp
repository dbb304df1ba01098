// A PostgreSQL transaction sends its opening (the player's lock and BEGIN) with its first
// statement, and a write's commit with the unlock; a read's end and a rollback are not waited
// for. None of these costs a round trip of its own.
#include <gtest/gtest.h>

#include "../support/scratch_folder.hpp"
#include "storage/postgres_storage.hpp"
#include "test_database.hpp"

namespace lumora::server {
namespace {

TEST(PostgresRoundTrips, TheOpeningGoesWithTheFirstStatementAndTheUnlockWithTheCommit) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-round-trips");
  testing::TestDatabase database(dir.path(), "trips");
  PostgresStorage storage(database.address(), 2);
  const struct Case {
    const char* what;
    TxMode mode;
    const char* player;
    int statements;
    bool commit;
    std::int64_t trips;
  } cases[] = {
      {"a read of one statement", TxMode::Read, "", 1, true, 1},
      {"a read of three", TxMode::Read, "", 3, true, 3},
      {"a read left without commit rolls back", TxMode::Read, "", 1, false, 1},
      {"a player's write, its lock opening it", TxMode::Write, "100000000000001", 2, true, 3},
      {"a player's write rolled back, then unlocked", TxMode::Write, "100000000000001", 2, false,
       3},
      {"a write of no player", TxMode::Write, "", 1, true, 2},
      {"a transaction that ran nothing", TxMode::Write, "100000000000001", 0, true, 0},
  };
  const auto trips = [&] { return storage.poolFigures()->roundTrips; };
  for (const Case& c : cases) {
    // Twice: the first prepares the statement on the connection, the second is counted.
    for (int round = 0; round < 2; ++round) {
      const std::int64_t before = trips();
      {
        auto tx = storage.beginFor(c.mode, c.player);
        for (int i = 0; i < c.statements; ++i) {
          EXPECT_EQ(tx->queryOne("SELECT ? + 1", {std::int64_t{i}})->integer(0), i + 1) << c.what;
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

}  // namespace
}  // namespace lumora::server
