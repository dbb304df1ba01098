#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/postgres_rankings.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

class PostgresConnection;

// PostgreSQL through libpq, for several servers on one database. A pool of connections per
// process; a write transaction is SERIALIZABLE, so a request that reads and then changes coins,
// tools, claims or invites either sees nothing change under it or is given up by the database
// and run again (RetryNeeded). A read transaction is one snapshot (REPEATABLE READ, READ ONLY).
class PostgresStorage : public Storage {
 public:
  // `address` is a libpq connection URI (postgresql://...). At most `poolSize` connections.
  // Waiting for a free connection, connecting and each statement take at most about `wait`; past
  // it the transaction fails with StorageUnavailable.
  explicit PostgresStorage(std::string address, int poolSize = 16,
                           std::chrono::milliseconds wait = defaultWait);
  static constexpr std::chrono::milliseconds defaultWait{5'000};
  ~PostgresStorage() override;

  std::unique_ptr<Transaction> begin(TxMode mode) override;
  // Write transactions of one player wait for each other on an advisory lock taken before the
  // transaction starts, so the second sees what the first committed instead of failing on it.
  std::unique_ptr<Transaction> beginFor(TxMode mode, const std::string& player) override;
  int concurrentWriters() const override { return poolSize_ / 2; }
  bool remote() const override { return true; }
  std::optional<PoolFigures> poolFigures() override;

  // A connection for a transaction, waiting at most the wait for one to be free.
  std::unique_ptr<PostgresConnection> acquire();
  // A connection back from a transaction; one that broke is dropped.
  void release(std::unique_ptr<PostgresConnection> connection);
  std::chrono::milliseconds wait() const { return wait_; }
  int poolSize() const { return poolSize_; }
  // The first key of the players' advisory locks, from the schema the campaign's tables are in.
  std::int32_t lockSpace() const { return lockSpace_; }

  // Whether an address names a PostgreSQL database rather than an SQLite file.
  static bool names(const std::string& address);

  PostgresRankings& rankings() { return rankings_; }

 private:
  std::unique_ptr<Transaction> start(TxMode mode, const std::string& lockFor);
  void migrate();

  std::string address_;
  const int poolSize_;
  const std::chrono::milliseconds wait_;
  std::int32_t lockSpace_ = 1;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
  int open_ = 0;
  std::atomic<std::int64_t> roundTrips_{0};
  PostgresRankings rankings_;
};

}  // namespace lumora::server
