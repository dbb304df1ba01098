// The rankings' order in memory answers a player's place as the count over the table would, and
// follows every commit of the one writer (and nothing rolled back).
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "../support/scratch_folder.hpp"
#include "game/player.hpp"
#include "storage/postgres_rankings.hpp"
#include "storage/postgres_storage.hpp"
#include "storage/ranking_board.hpp"
#include "storage/rankings.hpp"
#include "storage/sqlite_storage.hpp"
#include "test_database.hpp"

namespace lumora::server {
namespace {

TEST(RankingBoard, PlacesByValueThenRegistrationThenJoining) {
  RankingBoard board;
  board.put({.seq = 1, .registeredAt = 10, .coins = 500});
  board.put({.seq = 2, .registeredAt = 5, .coins = 500});
  board.put({.seq = 3, .registeredAt = 10, .coins = 900});
  board.put({.seq = 4, .registeredAt = 10, .coins = 500});
  struct Case {
    const char* what;
    std::int64_t seq;
    double value;
    std::int64_t ahead;
  } cases[] = {
      {"the leader", 3, 900, 0},
      {"a tie goes to the earlier registration", 1, 500, 2},
      {"the earliest of a tie", 2, 500, 1},
      {"the same registration, joined later", 4, 500, 3},
      {"a value risen since it was stored passes those it beats", 1, 600, 1},
      {"a value fallen since it was stored is not counted before itself", 3, 100, 3},
      {"a player not registered counts the higher values only", 99, 500, 1},
      {"and none below", 99, 499, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(board.ahead(RankingType::Coins, c.seq, c.value), c.ahead) << c.what;
  board.remove(3);
  EXPECT_EQ(board.ahead(RankingType::Coins, 1, 500), 1) << "a player gone is counted no more";
  board.put({.seq = 2, .registeredAt = 5, .coins = 10});
  EXPECT_EQ(board.ahead(RankingType::Coins, 1, 500), 0) << "a change moves the player";
  EXPECT_EQ(board.size(), 3u);
}

TEST(RankingBoard, PostgresSnapshotsAreOrderedInTime) {
  const auto at = [](const char* snapshot) { return PostgresRankings::momentOf(snapshot); };
  const struct {
    const char* earlier;
    const char* later;
  } pairs[] = {
      {"10:12:10,11", "10:12:11"},  // a transaction ended between them
      {"10:12:11", "12:12:"},
      {"12:12:", "12:14:12,13"},  // two began, and the later sees the one before them end
      {"9:9:", "100000000000:100000000001:100000000000"},
  };
  for (const auto& p : pairs) {
    EXPECT_LT(at(p.earlier), at(p.later)) << p.earlier << " before " << p.later;
  }
  EXPECT_EQ(at("10:12:10,11"), at("10:12:10,11"));
}

// The count over the table that the order in memory stands for.
std::int64_t countedAhead(Transaction& tx, const char* column, std::int64_t seq, double value) {
  const std::string c = column;
  return tx
      .queryOne(
          "SELECT COUNT(*) FROM players me, players o WHERE me.seq = ? "
          "AND o.registered_at IS NOT NULL AND o.seq <> me.seq AND (o." +
              c + " > ? OR (o." + c +
              " = ? AND (o.registered_at < me.registered_at OR "
              "(o.registered_at = me.registered_at AND o.seq < me.seq))))",
          {seq, value, value})
      ->integer(0);
}

// Every player's place, in each ranking, as `storage`'s order in memory answers it in a read
// transaction, against the count over the table.
void expectPlacesAsCounted(Storage& storage) {
  auto tx = storage.begin(TxMode::Read);
  const struct {
    RankingType type;
    const char* column;
  } types[] = {{RankingType::Distance, "kilometer"},
               {RankingType::Coins, "coins"},
               {RankingType::Donated, "donated"}};
  Rankings rankings(*tx);
  for (const Row& r : tx->query("SELECT seq, kilometer, coins, donated FROM players")) {
    Player p;
    p.seq = r.integer(0);
    p.run.kilometer = r.real(1);
    p.coins = r.integer(2);
    p.donated = r.integer(3);
    for (const auto& t : types) {
      EXPECT_EQ(rankings.ahead(t.type, p),
                countedAhead(*tx, t.column, p.seq, rankedValue(p, t.type)))
          << t.column << " of player " << p.seq;
    }
    // A value not yet stored, as a run brought up to now has.
    p.coins += 150;
    EXPECT_EQ(rankings.ahead(RankingType::Coins, p),
              countedAhead(*tx, "coins", p.seq, static_cast<double>(p.coins)));
  }
}

// Draws from a fixed seed, so that a failure comes back the same.
class Draws {
 public:
  explicit Draws(unsigned seed = 7) : random_(seed) {}
  std::int64_t operator()(int n) {
    return static_cast<std::int64_t>(random_() % static_cast<unsigned>(n));
  }

 private:
  std::mt19937 random_;
};

// Sixty players with few values and registration times, so that ties are many; some never
// register.
void seedPlayers(Storage& storage, Draws& pick) {
  auto tx = storage.begin(TxMode::Write);
  for (int i = 0; i < 60; ++i) {
    const Value registered = pick(5) == 0 ? Value(nullptr) : Value(pick(3));
    tx->execute(
        "INSERT INTO players (fbid, created_at, registered_at, kilometer, coins, donated) "
        "VALUES (?, 0, ?, ?, ?, ?)",
        {std::to_string(200000000000000 + i), registered, 0.5 * pick(4), pick(4) * 100, pick(3)});
  }
  tx->commit();
}

// One change to one of the players seeded: a ranked value, the registration, or the player
// deleted and another made.
void changeAPlayer(Transaction& tx, Draws& pick, int round) {
  const std::int64_t seq = 1 + pick(60);
  switch (pick(4)) {
    case 0:
      tx.execute("UPDATE players SET coins = coins + ? WHERE seq = ?", {pick(3) * 100, seq});
      break;
    case 1:
      tx.execute("UPDATE players SET kilometer = ?, donated = donated + 1 WHERE seq = ?",
                 {0.5 * pick(4), seq});
      break;
    case 2:
      tx.execute("UPDATE players SET registered_at = ? WHERE seq = ?",
                 {pick(4) == 0 ? Value(nullptr) : Value(pick(3)), seq});
      break;
    default:
      tx.execute("DELETE FROM players WHERE seq = ?", {seq});
      tx.execute("INSERT INTO players (fbid, created_at, registered_at, coins) VALUES (?, 0, ?, ?)",
                 {"30000000000" + std::to_string(round), pick(3), pick(4) * 100});
  }
}

TEST(RankingBoard, SqliteStorageKeepsItWithEveryCommitAndNoRollback) {
  lumora::testing::ScratchFolder dir("lumora-rankings");
  const std::string path = (dir / "db").string();
  Draws pick;
  {
    SqliteStorage storage(path);
    seedPlayers(storage, pick);
  }
  SqliteStorage storage(path);  // opened again: read in full from the file
  for (int round = 0; round < 200; ++round) {
    auto tx = storage.begin(TxMode::Write);
    changeAPlayer(*tx, pick, round);
    if (pick(3) != 0) tx->commit();  // else rolled back as it goes
  }
  expectPlacesAsCounted(storage);
}

// Two servers on one PostgreSQL database, each with its own order in memory: each sees the
// other's commits, and neither keeps what was rolled back, even what it looked at in the
// transaction that then rolled back.
TEST(RankingBoard, PostgresServersFollowEachOthersCommitsAndNoRollback) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-rankings");
  testing::TestDatabase database(dir.path(), "rankings");
  PostgresStorage first(database.address(), 2);
  Draws pick;
  seedPlayers(first, pick);
  PostgresStorage second(database.address(), 2);  // fills its order from the database
  PostgresStorage* servers[] = {&first, &second};
  for (int round = 0; round < 200; ++round) {
    auto tx = servers[pick(2)]->begin(TxMode::Write);
    changeAPlayer(*tx, pick, round);
    // A ranking asked in the middle of a write, as ranking.php does for a run brought up to now.
    if (pick(4) == 0) Rankings(*tx).ahead(RankingType::Coins, Player{});
    if (pick(3) != 0) tx->commit();  // else rolled back as it goes
    if (round % 50 == 49) {
      for (PostgresStorage* server : servers)
        expectPlacesAsCounted(*server);
    }
  }
}

// Catch-ups that run side by side while both servers write, with transactions still running at
// each snapshot and some given up, miss nothing: once the writes stop, each server's next look
// finds every place as the count does.
TEST(RankingBoard, PostgresCatchUpsWhileBothServersWriteMissNothing) {
  if (testing::TestDatabase::postgresBase().empty()) GTEST_SKIP() << "needs PostgreSQL";
  lumora::testing::ScratchFolder dir("lumora-rankings");
  testing::TestDatabase database(dir.path(), "rankings");
  PostgresStorage first(database.address(), 6);
  PostgresStorage second(database.address(), 6);
  PostgresStorage* servers[] = {&first, &second};
  Draws seeding;
  seedPlayers(first, seeding);
  std::atomic<int> writing{3};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      Draws pick(100 + t);
      for (int round = 0; round < 60; ++round) {
        try {
          auto tx = servers[pick(2)]->begin(TxMode::Write);
          changeAPlayer(*tx, pick, static_cast<int>(t * 1000) + round);
          tx->commit();
        } catch (const std::exception&) {
          // A write that met another one is given up here; the rankings must not keep it.
        }
      }
      --writing;
    });
    threads.emplace_back([&, t] {
      Draws pick(200 + t);
      while (writing > 0) {
        auto tx = servers[pick(2)]->begin(TxMode::Read);
        Rankings(*tx).ahead(RankingType::Distance, Player{});
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (PostgresStorage* server : servers)
    expectPlacesAsCounted(*server);
}

TEST(RankingBoard, OpeningADatabaseReadsEveryRegisteredPlayer) {
  lumora::testing::ScratchFolder dir("lumora-rankings");
  const std::string path = (dir / "db").string();
  {
    SqliteStorage storage(path);
    auto tx = storage.begin(TxMode::Write);
    // More than one page of the read that fills the order, and some not registered.
    for (int i = 0; i < 9000; ++i) {
      tx->execute("INSERT INTO players (fbid, created_at, registered_at) VALUES (?, 0, ?)",
                  {std::to_string(200000000000000 + i), i % 10 == 0 ? Value(nullptr) : Value(1)});
    }
    tx->commit();
  }
  SqliteStorage storage(path);
  auto tx = storage.begin(TxMode::Read);
  EXPECT_EQ(
      static_cast<std::int64_t>(storage.rankingBoard().size()),
      tx->queryOne("SELECT COUNT(*) FROM players WHERE registered_at IS NOT NULL")->integer(0));
}

}  // namespace
}  // namespace lumora::server
