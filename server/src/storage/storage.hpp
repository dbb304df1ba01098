#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace lumora::server {

class RankingBoard;

// A value bound to or read from a statement. Every statement binds its values; no text
// from a request is ever spliced into SQL.
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Row {
 public:
  explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
  bool isNull(std::size_t i) const { return std::holds_alternative<std::nullptr_t>(values_.at(i)); }
  std::int64_t integer(std::size_t i) const;
  double real(std::size_t i) const;
  std::string text(std::size_t i) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::vector<Value> values_;
};

using Rows = std::vector<Row>;

// How often a transaction the database gave up is run again before the request fails.
inline constexpr int kTransactionRounds = 40;

// Waits a little before round `round` of a transaction given up: a random while that grows with
// the rounds, so that the transactions that met fall out of step.
void pauseBeforeRound(int round);

enum class TxMode { Read, Write };

// Thrown by a read transaction asked to write; the request is then run again as a writer.
class WriteNeeded : public std::runtime_error {
 public:
  WriteNeeded() : std::runtime_error("write transaction needed") {}
};

// The database cannot take the request now: its disk is full, its file is read-only, or the
// disk fails. Nothing of the transaction was kept, and the same request may succeed later.
class StorageUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when the database gave up a transaction that met another one (PostgreSQL's
// serialisation failures and deadlocks); nothing of it was kept, and it is run again from the
// start.
class RetryNeeded : public std::runtime_error {
 public:
  RetryNeeded() : std::runtime_error("transaction met another one; run it again") {}
};

// One transaction, which is one request. Rolled back when destroyed without commit().
class Transaction {
 public:
  virtual ~Transaction() = default;
  virtual Rows query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
  // Runs a statement that changes data and returns the number of rows changed.
  virtual std::int64_t execute(std::string_view sql, const std::vector<Value>& params = {}) = 0;
  // A change whose count no one needs: a backend may send it with the next statement instead of
  // waiting for it. Its failure then fails that statement, or the commit.
  virtual void executeQueued(std::string_view sql, const std::vector<Value>& params) {
    execute(sql, params);
  }
  virtual std::int64_t lastInsertId() = 0;
  virtual void commit() = 0;
  virtual TxMode mode() const = 0;
  // The rankings' order in memory, where the backend keeps one, up to this transaction's view.
  virtual const RankingBoard* rankingBoard() { return nullptr; }

  // Call before the first change; a read transaction answers by throwing WriteNeeded.
  void requireWrite() const {
    if (mode() != TxMode::Write) throw WriteNeeded();
  }
  std::optional<Row> queryOne(std::string_view sql, const std::vector<Value>& params = {}) {
    auto rows = query(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
  }
};

// Several requests' writes in one write transaction, committed together: the one writer's way
// of paying for one commit instead of one per request. Rolled back when destroyed without
// commit().
class WriteBatch {
 public:
  virtual ~WriteBatch() = default;
  // One request's transaction inside the batch: a savepoint, kept by its commit() and rolled
  // back alone otherwise, so that one request's failure touches no other's writes.
  virtual std::unique_ptr<Transaction> begin(TxMode mode) = 0;
  // Whether the batch still holds every write its requests kept: after some failures the
  // database gives up the whole transaction.
  virtual bool intact() const = 0;
  // How many write transactions begun in it were committed into it.
  virtual int kept() const = 0;
  // Commits every request kept; throws, keeping none, when it cannot.
  virtual void commit() = 0;
};

// The storage backend: SQLite, the embedded default, or PostgreSQL for several servers on one
// database. The statements keep to SQL that both accept (ON CONFLICT, CASE, RETURNING); the
// PostgreSQL backend turns the "?" placeholders into $1, $2, ... and brings migrations of its own
// with the same numbers.
class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::unique_ptr<Transaction> begin(TxMode mode) = 0;
  // A transaction for a request of one player. A backend that runs write transactions side by
  // side runs one player's one after another, so that they do not keep undoing each other.
  virtual std::unique_ptr<Transaction> beginFor(TxMode mode, const std::string& /*player*/) {
    return begin(mode);
  }
  // The number of the last migration applied.
  int schemaVersion();
  // A read of nothing, in a transaction of its own: throws when the database does not answer.
  void ping();
  // How many write transactions are worth running at once: SQLite runs one at a time.
  virtual int concurrentWriters() const { return 1; }
  // A batch of writes for the one writer, where the backend has one; nullptr where each request
  // commits alone.
  virtual std::unique_ptr<WriteBatch> beginBatch() { return nullptr; }
  // Whether a transaction waits on another process, which may hang: such a database is read
  // off the threads that serve HTTP too.
  virtual bool remote() const { return false; }
  // A backend that pools connections to a database server: how many are open, idle, allowed,
  // and the round trips to the database so far.
  struct PoolFigures {
    int open = 0;
    int idle = 0;
    int cap = 0;
    std::int64_t roundTrips = 0;
  };
  virtual std::optional<PoolFigures> poolFigures() { return std::nullopt; }
};

// Runs work(tx) in a transaction of its own and commits it, running it again while the database
// asks for that (RetryNeeded).
template <typename Work>
auto inTransaction(Storage& storage, TxMode mode, Work&& work) {
  for (int round = 1;; ++round) {
    try {
      auto tx = storage.begin(mode);
      if constexpr (std::is_void_v<decltype(work(*tx))>) {
        work(*tx);
        tx->commit();
        return;
      } else {
        auto result = work(*tx);
        tx->commit();
        return result;
      }
    } catch (const RetryNeeded&) {
      if (round >= kTransactionRounds) throw;
      pauseBeforeRound(round + 1);
    }
  }
}

}  // namespace lumora::server
