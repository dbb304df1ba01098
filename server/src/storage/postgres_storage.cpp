#include "storage/postgres_storage.hpp"

#include <libpq-fe.h>
#include <poll.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <unordered_map>

#include "storage/postgres_migrations.hpp"

namespace lumora::server {

namespace {

// Type numbers of PostgreSQL's catalogue (pg_type), fixed since long ago.
constexpr Oid boolOid = 16, int8Oid = 20, int2Oid = 21, int4Oid = 23, float4Oid = 700,
              float8Oid = 701, numericOid = 1700;

// Any advisory lock number of our own: two servers starting at once migrate one after the other.
constexpr long long migrationLock = 7'316'001;

// FNV-1a of a text, as a lock key: the same on every server, made here so that it can go into a
// statement's text while nothing of a request's own text reaches SQL.
std::int32_t lockKeyOf(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const unsigned char c : text)
    h = (h ^ c) * 16777619u;
  return static_cast<std::int32_t>(h);
}

bool retryable(std::string_view state) {
  // serialization_failure and deadlock_detected
  return state == "40001" || state == "40P01";
}

// What the database cannot take now but may take later: no connection (class 08), a full disk
// or too little memory (class 53), a server that shuts down or recovers (57P01 to 57P03), a
// statement or lock that ran out of time (57014, 55P03), or a database that is read-only (25006).
bool unavailable(std::string_view state) {
  return state.empty() || state.rfind("08", 0) == 0 || state.rfind("53", 0) == 0 ||
         state == "57P01" || state == "57P02" || state == "57P03" || state == "57014" ||
         state == "55P03" || state == "25006";
}

// The database's notices (a warning, a deprecation) go to the server's own log, in its format.
void logNotice(void*, const char* message) {
  std::string_view text(message ? message : "");
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  std::cerr << "lumora-server: postgresql: " << text << "\n";
}

// "?" placeholders, outside quoted text, become $1, $2, ...
std::string numbered(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  char quote = 0;
  for (char c : sql) {
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '?') {
      out += '$' + std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

std::string textOf(double v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

Value valueOf(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return nullptr;
  const char* text = PQgetvalue(result, row, column);
  const std::string_view view(text, static_cast<std::size_t>(PQgetlength(result, row, column)));
  switch (PQftype(result, column)) {
    case boolOid:
      return std::int64_t{view == "t" ? 1 : 0};
    case int2Oid:
    case int4Oid:
    case int8Oid:
      return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
    case float4Oid:
    case float8Oid:
      return std::strtod(text, nullptr);
    case numericOid: {
      // SUM() of integers answers numeric; whole numbers stay integers.
      std::int64_t whole = 0;
      auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), whole);
      if (ec == std::errc() && end == view.data() + view.size()) return whole;
      return std::strtod(text, nullptr);
    }
    default:
      return std::string(view);
  }
}

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

}  // namespace

class PostgresConnection {
 public:
  // Connecting, and each statement after, takes at most about `wait`: a database that hangs
  // (stopped, or unreachable without a refusal) is an error within the time, not a thread held.
  PostgresConnection(const std::string& address, std::chrono::milliseconds wait,
                     std::atomic<std::int64_t>& roundTrips)
      : conn_(connect(address, wait)), wait_(wait), roundTrips_(roundTrips) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      throw StorageUnavailable("postgresql: cannot connect: " + message);
    }
    PQsetNoticeProcessor(conn_, logNotice, nullptr);
    // The database ends a statement itself a little before this side gives up waiting for it.
    const std::string settings = "SET client_min_messages = warning; SET statement_timeout = " +
                                 std::to_string(wait.count());
    exec(settings.c_str());
  }
  ~PostgresConnection() { PQfinish(conn_); }
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  bool healthy() const { return !broken_ && PQstatus(conn_) == CONNECTION_OK; }

  // A fixed statement or script of our own, without parameters.
  void exec(const char* sql) {
    settle();
    drain();
    check(await(PQsendQuery(conn_, sql)), "exec");
  }

  // A fixed statement whose answer nothing waits for: it is read before the connection's next
  // statement is sent, most often already there by then. For what cannot fail in a way that
  // matters to the request (a read-only transaction's end, a rollback); a connection that broke
  // on the way fails at its next statement.
  void sendUnawaited(const char* sql) {
    settle(true);  // whatever it answers: this ends the transaction
    drain();
    if (!PQsendQuery(conn_, sql)) {
      broken_ = true;
      return;
    }
    unread_ = true;
  }

  // A script of our own, without parameters, sent in one round trip; each statement's outcome
  // is checked in turn by `each(i, check)`. A statement that fails ends the script there.
  template <typename Each>
  void execEach(const std::string& script, Each&& each) {
    settle();
    drain();
    std::vector<Result> results = awaitAll(PQsendQuery(conn_, script.c_str()));
    if (results.empty()) check(Result(), "exec");
    for (std::size_t i = 0; i < results.size(); ++i)
      each(i, [&] { check(results[i], "exec"); });
  }

  // What a transaction sends before its first statement: the player's lock (or nothing), then
  // its BEGIN. Each is marked done once the database took it.
  struct Opening {
    std::string lock;
    std::string begin;
    bool locked = false;
    bool begun = false;
  };

  // A bound statement. With an `opening`, the opening goes with it in one round trip. A
  // statement `queued` is sent with the next one instead of waited for, and answers no rows.
  Rows run(std::string_view sql, const std::vector<Value>& params, std::int64_t* changes,
           Opening* opening = nullptr, bool queued = false) {
    if (queued_.empty()) drain();
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<Oid> types(params.size(), 0);
    std::string key(sql);
    key += '\0';
    for (std::size_t i = 0; i < params.size(); ++i) {
      const Value& v = params[i];
      if (auto p = std::get_if<std::int64_t>(&v)) {
        texts[i] = std::to_string(*p);
        types[i] = int8Oid;
      } else if (auto p = std::get_if<double>(&v)) {
        texts[i] = textOf(*p);
        types[i] = float8Oid;
      } else if (auto p = std::get_if<std::string>(&v)) {
        // Untyped, so that the column it meets gives its type.
        texts[i] = *p;
      }
      if (!std::holds_alternative<std::nullptr_t>(v)) values[i] = texts[i].c_str();
      key += static_cast<char>('0' + v.index());
    }
    const Statement statement{key, sql, types, static_cast<int>(params.size()), values.data()};
    if (queued) {
      queue(statement);
      return {};
    }
    Result result =
        opening || !queued_.empty() ? pipelined(opening, statement) : runAlone(statement);
    check(result, "statement");
    Rows rows;
    const int columns = PQnfields(result.get());
    const int count = PQntuples(result.get());
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
      std::vector<Value> row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c)
        row.push_back(valueOf(result.get(), r, c));
      rows.emplace_back(std::move(row));
    }
    if (changes) {
      const char* tuples = PQcmdTuples(result.get());
      *changes = tuples && *tuples ? std::strtoll(tuples, nullptr, 10) : 0;
    }
    return rows;
  }

 private:
  struct Statement {
    const std::string& key;
    std::string_view sql;
    const std::vector<Oid>& types;
    int count;
    const char* const* values;
  };

  // Each statement (with the kinds of its values) is prepared once per connection, by the name
  // this gives it; a new one's name is never given again, even if its prepare came to nothing.
  std::string nameFor(const std::string& key) {
    const auto it = statements_.find(key);
    if (it != statements_.end()) return it->second;
    // Appended, not added up: GCC 12 at -O3 misreads "s" + text as an overflow. Numbered on,
    // never reused: a name forgotten after a failed pipeline may still be taken on the server.
    std::string name = "s";
    name += std::to_string(named_++);
    return name;
  }
  int sendPrepare(const std::string& name, const Statement& s) {
    return PQsendPrepare(conn_, name.c_str(), numbered(s.sql).c_str(), s.count, s.types.data());
  }
  int sendPrepared(const std::string& name, const Statement& s) {
    return PQsendQueryPrepared(conn_, name.c_str(), s.count, s.values, nullptr, nullptr, 0);
  }

  Result runAlone(const Statement& s) {
    const std::string name = nameFor(s.key);
    if (!statements_.count(s.key)) {
      check(await(sendPrepare(name, s)), "prepare");
      statements_.emplace(s.key, name);
    }
    return await(sendPrepared(name, s));
  }

  // A statement sent into the pipeline without a sync, to go with the next one.
  void queue(const Statement& s) {
    if (broken_) throw StorageUnavailable("postgresql: connection given up");
    if (queued_.empty() && !PQenterPipelineMode(conn_)) check(Result(), "pipeline");
    const std::string name = nameFor(s.key);
    bool sent = true;
    if (!statements_.count(s.key)) {
      sent = sendPrepare(name, s);
      statements_.emplace(s.key, name);
      queued_.push_back(s.key);
    }
    sent = sent && sendPrepared(name, s);
    queued_.emplace_back();
    if (!sent) {
      broken_ = true;
      throw StorageUnavailable(std::string("postgresql: cannot send: ") + PQerrorMessage(conn_));
    }
  }

  // The queued statements' results, taken from the front of `results`: the first that failed,
  // or null. A statement prepared among them that failed is forgotten, to be prepared again.
  Result takeQueued(std::vector<Result>& results, std::size_t& next) {
    Result failed;
    for (const std::string& prepared : queued_) {
      Result r = next < results.size() ? std::move(results[next++]) : Result();
      if (ok(r)) continue;
      if (!prepared.empty()) statements_.erase(prepared);
      if (!failed)
        failed = r ? std::move(r) : Result(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
    }
    queued_.clear();
    return failed;
  }

  // Sends the queued statements off with a sync and reads their answers (one round trip),
  // throwing the first failure unless `quietly`. Nothing queued costs nothing.
  void settle(bool quietly = false) {
    if (queued_.empty()) return;
    std::vector<Result> results = collect(PQpipelineSync(conn_), 1);
    if (!PQexitPipelineMode(conn_)) broken_ = true;
    std::size_t next = 0;
    Result failed = takeQueued(results, next);
    if (!failed && next >= results.size())  // the sync's answer never came
      failed = Result(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
    if (failed && !quietly) check(failed, "statement");
  }

  static bool ok(const Result& r) {
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }

  // The statement (prepared first if new) in one pipeline with what goes before it: the
  // statements queued, or the transaction's opening (the lock in a sync of its own, since BEGIN
  // with an isolation level must come before any other statement of its transaction, then
  // BEGIN), and a sync. Returns the statement's result; a queued one's failure is thrown.
  Result pipelined(Opening* opening, const Statement& s) {
    if (broken_) throw StorageUnavailable("postgresql: connection given up");
    const std::string name = nameFor(s.key);
    const bool fresh = !statements_.count(s.key);
    const bool locking = opening && !opening->lock.empty();
    if (queued_.empty() && !PQenterPipelineMode(conn_)) check(Result(), "pipeline");
    bool sent = true;
    int syncs = 0;
    if (locking) {
      sent = sent && PQsendQueryParams(conn_, opening->lock.c_str(), 0, nullptr, nullptr, nullptr,
                                       nullptr, 0);
      sent = sent && PQpipelineSync(conn_) && ++syncs;
    }
    if (opening) {
      sent = sent && PQsendQueryParams(conn_, opening->begin.c_str(), 0, nullptr, nullptr, nullptr,
                                       nullptr, 0);
    }
    if (fresh) sent = sent && sendPrepare(name, s);
    sent = sent && sendPrepared(name, s);
    sent = sent && PQpipelineSync(conn_) && ++syncs;
    std::vector<Result> results = collect(sent ? 1 : 0, syncs);
    if (!PQexitPipelineMode(conn_)) broken_ = true;
    // Each result in the order sent, a sync's among them; a missing one is a failure.
    std::size_t next = 0;
    const auto take = [&]() -> Result {
      return next < results.size() ? std::move(results[next++]) : Result();
    };
    Result failed = takeQueued(results, next);
    Result lock = locking ? take() : nullptr;
    if (locking) take();  // the lock's sync
    Result begin = opening ? take() : nullptr;
    Result prepare = fresh ? take() : nullptr;
    Result result = take();
    if (opening) {
      opening->locked = locking && ok(lock);
      opening->begun = ok(begin);
      opening->begin.clear();
    }
    if (failed) check(failed, "statement");
    if (locking) check(lock, "lock");
    if (opening) check(begin, "begin");
    if (fresh) {
      check(prepare, "prepare");
      statements_.emplace(s.key, name);
    }
    return result;
  }

  static PGconn* connect(const std::string& address, std::chrono::milliseconds wait) {
    // The address's own connect_timeout, if it has one, comes later and wins.
    const std::string seconds = std::to_string(std::max<long long>(1, wait.count() / 1000));
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {seconds.c_str(), address.c_str(), nullptr};
    return PQconnectdbParams(keys, values, 1);
  }

  // The last result of what was just sent (null when it failed to come), within the wait.
  Result await(int sent) {
    std::vector<Result> all = awaitAll(sent);
    return all.empty() ? nullptr : std::move(all.back());
  }
  std::vector<Result> awaitAll(int sent) { return collect(sent, 0); }

  // Every result of what was just sent, within the wait and a second more; past it the
  // connection is given up, since its state is then unknown. A connection that fails on the way
  // ends the list with a null result. In a pipeline, the results of `syncs` syncs (each
  // statement's result, then each sync's own). One call is one round trip
  // (`counted` in the storage's figures unless the answer was already on its way).
  std::vector<Result> collect(int sent, int syncs, bool counted = true) {
    if (broken_) throw StorageUnavailable("postgresql: connection given up");
    std::vector<Result> results;
    if (!sent) return results;
    bool waited = !counted;  // a round trip is a wait for the database
    const auto deadline = std::chrono::steady_clock::now() + wait_ + std::chrono::seconds(1);
    const auto waitFor = [&](short events) {
      if (!waited) roundTrips_.fetch_add(1, std::memory_order_relaxed);
      waited = true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd fd{PQsocket(conn_), events, 0};
      if (left.count() > 0 && ::poll(&fd, 1, static_cast<int>(left.count())) > 0) return;
      broken_ = true;
      throw StorageUnavailable("postgresql: no answer within " +
                               std::to_string(wait_.count() / 1000 + 1) + " s");
    };
    const auto failed = [&] {
      results.emplace_back(nullptr);
      return std::move(results);
    };
    for (int flushed = PQflush(conn_); flushed != 0; flushed = PQflush(conn_)) {
      if (flushed < 0) return failed();
      waitFor(POLLOUT | POLLIN);
      if (!PQconsumeInput(conn_)) return failed();
    }
    for (;;) {
      while (!PQisBusy(conn_)) {
        PGresult* next = PQgetResult(conn_);
        if (!next) {
          if (syncs == 0) return results;
          continue;  // the end of one statement's results in a pipeline
        }
        results.emplace_back(next);
        if (syncs > 0 && PQresultStatus(next) == PGRES_PIPELINE_SYNC && --syncs == 0)
          return results;
      }
      waitFor(POLLIN);
      if (!PQconsumeInput(conn_)) return failed();
    }
  }

  // Reads the answer sendUnawaited() left; a connection that failed meanwhile is given up. Not
  // counted as a round trip: the answer was on its way while the request went on.
  void drain() {
    if (!unread_) return;
    unread_ = false;
    const std::vector<Result> results = collect(1, 0, false);
    if (results.empty() || !results.back()) {
      broken_ = true;
      throw StorageUnavailable(std::string("postgresql: connection lost: ") +
                               PQerrorMessage(conn_));
    }
  }

  void check(const Result& result, const char* what) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* field = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    const std::string_view state = field ? field : "";
    if (retryable(state)) throw RetryNeeded();
    // In a pipeline the connection's own message may be empty: the result carries the error.
    std::string said = result ? PQresultErrorMessage(result.get()) : "";
    if (said.empty()) said = PQerrorMessage(conn_);
    while (!said.empty() && (said.back() == '\n' || said.back() == ' '))
      said.pop_back();
    const std::string message = std::string("postgresql: ") + what + ": " + said;
    if (unavailable(state) || !healthy()) throw StorageUnavailable(message);
    throw std::runtime_error(message);
  }

  PGconn* conn_;
  std::chrono::milliseconds wait_;
  std::atomic<std::int64_t>& roundTrips_;
  bool broken_ = false;  // a statement's answer did not come in time
  bool unread_ = false;  // the answer to sendUnawaited() is still to be read
  // Statements sent into the pipeline, not yet answered: for each, the key of a statement
  // prepared with it, or "".
  std::vector<std::string> queued_;
  int named_ = 0;  // statements named so far
  std::unordered_map<std::string, std::string> statements_;
};

namespace {

class PostgresTransaction : public Transaction {
 public:
  PostgresTransaction(PostgresStorage& storage, std::unique_ptr<PostgresConnection> connection,
                      TxMode mode, std::string lockedFor = {})
      : storage_(storage),
        connection_(std::move(connection)),
        mode_(mode),
        lockedFor_(std::move(lockedFor)) {
    // Nothing is sent yet: the lock (taken before the transaction, so that its snapshot is
    // taken once the lock is held) and BEGIN go with the first statement.
    if (!lockedFor_.empty()) opening_.lock = "SELECT pg_advisory_lock(" + lockKey() + ")";
    opening_.begin = mode == TxMode::Write ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                           : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
  }
  ~PostgresTransaction() override { finish(); }

  Rows query(std::string_view sql, const std::vector<Value>& params) override {
    return run(sql, params, nullptr);
  }
  std::int64_t execute(std::string_view sql, const std::vector<Value>& params) override {
    requireWrite();
    std::int64_t changes = 0;
    run(sql, params, &changes);
    return changes;
  }
  void executeQueued(std::string_view sql, const std::vector<Value>& params) override {
    requireWrite();
    if (unopened()) {
      run(sql, params, nullptr);
    } else {
      connection_->run(sql, params, nullptr, nullptr, true);
    }
  }
  std::int64_t lastInsertId() override {
    // The identity column's sequence, as last advanced by this session.
    return run("SELECT lastval()", {}, nullptr).front().integer(0);
  }
  void commit() override {
    if (unopened()) {
      done_ = true;  // nothing was sent, so there is nothing to commit
      return;
    }
    if (mode_ == TxMode::Read && !opening_.locked) {
      // A read kept nothing that its commit could lose: no round trip waits for it.
      done_ = true;
      connection_->sendUnawaited("COMMIT");
      return;
    }
    if (!opening_.locked) {
      // COMMIT ends the transaction whatever it answers (a serialisation failure rolls it back),
      // so nothing is left to roll back after it.
      done_ = true;
      connection_->exec("COMMIT");
      return;
    }
    // The commit and the unlock in one round trip. A commit that fails has ended the
    // transaction all the same; an unlock that fails leaves the connection to be closed, which
    // lets go of the lock, and never makes the commit a failure.
    bool unlocked = false;
    connection_->execEach("COMMIT; SELECT pg_advisory_unlock(" + lockKey() + ")",
                          [&](std::size_t i, auto check) {
                            if (i == 0) {
                              opening_.begun = false;
                              check();
                              done_ = true;
                            } else {
                              try {
                                check();
                                unlocked = true;
                              } catch (...) {
                              }
                            }
                          });
    if (!done_) throw StorageUnavailable("postgresql: the commit was not answered");
    if (unlocked) {
      opening_.locked = false;
    } else {
      connection_.reset();
      storage_.release(nullptr);
    }
  }
  TxMode mode() const override { return mode_; }
  const RankingBoard* rankingBoard() override {
    if (!board_) board_ = &storage_.rankings().upTo(*this);
    return board_;
  }

 private:
  // Whether the opening is still to be sent with the first statement.
  bool unopened() const { return !opening_.begin.empty(); }

  Rows run(std::string_view sql, const std::vector<Value>& params, std::int64_t* changes) {
    if (!unopened()) return connection_->run(sql, params, changes);
    // A pooled connection the database has since closed (a restart, a terminated backend) fails
    // at the opening, before anything of the transaction ran: the next one, or a new one, is
    // tried. A database that does not answer at all is not tried past the wait.
    const PostgresConnection::Opening opening = opening_;
    const auto until = std::chrono::steady_clock::now() + storage_.wait();
    for (int tries = 0;; ++tries) {
      try {
        return connection_->run(sql, params, changes, &opening_);
      } catch (const StorageUnavailable&) {
        if (connection_->healthy() || opening_.locked || opening_.begun ||
            tries >= storage_.poolSize() || std::chrono::steady_clock::now() >= until)
          throw;
        storage_.release(std::move(connection_));
        connection_ = storage_.acquire();
        opening_ = opening;
      }
    }
  }

  // The player's lock, within the lock space of the storage's schema: advisory locks are the
  // whole database's, and campaigns in other schemas of it have players of the same ids.
  std::string lockKey() const {
    return std::to_string(storage_.lockSpace()) + ", " + std::to_string(lockKeyOf(lockedFor_));
  }

  // Rolls back what was not committed and gives the lock and the connection back. A connection
  // in an unknown state is closed rather than pooled, which also lets go of its lock.
  void finish() {
    if (!connection_) return;
    try {
      if (connection_->healthy()) {
        if (opening_.begun && !done_) connection_->sendUnawaited("ROLLBACK");
        if (connection_ && opening_.locked)
          connection_->exec(("SELECT pg_advisory_unlock(" + lockKey() + ")").c_str());
      } else {
        connection_.reset();  // closing it lets go of its lock
      }
    } catch (...) {
      connection_.reset();
    }
    storage_.release(std::move(connection_));
  }

  PostgresStorage& storage_;
  std::unique_ptr<PostgresConnection> connection_;
  TxMode mode_;
  std::string lockedFor_;
  PostgresConnection::Opening opening_;
  bool done_ = false;
  const RankingBoard* board_ = nullptr;
};

}  // namespace

PostgresStorage::PostgresStorage(std::string address, int poolSize, std::chrono::milliseconds wait)
    : address_(std::move(address)), poolSize_(std::max(2, poolSize)), wait_(wait) {
  try {
    migrate();
    inTransaction(*this, TxMode::Read, [&](Transaction& tx) {
      lockSpace_ = lockKeyOf(tx.queryOne("SELECT current_schema()")->text(0));
      rankings_.fill(tx);
    });
  } catch (const std::exception& e) {
    // The address may carry a password: the message names the database by its kind alone.
    throw std::runtime_error(std::string("PostgreSQL database: ") + e.what());
  }
}

PostgresStorage::~PostgresStorage() = default;

bool PostgresStorage::names(const std::string& address) {
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::unique_ptr<PostgresConnection> PostgresStorage::acquire() {
  {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, wait_, [&] { return !idle_.empty() || open_ < poolSize_; })) {
      throw StorageUnavailable("postgresql: no connection free within " +
                               std::to_string(wait_.count()) + " ms");
    }
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    ++open_;
  }
  try {
    return std::make_unique<PostgresConnection>(address_, wait_, roundTrips_);
  } catch (...) {
    std::lock_guard lock(mutex_);
    --open_;
    returned_.notify_one();
    throw;
  }
}

void PostgresStorage::release(std::unique_ptr<PostgresConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (connection && connection->healthy()) {
      idle_.push_back(std::move(connection));
    } else {
      --open_;
    }
  }
  returned_.notify_one();
}

std::unique_ptr<Transaction> PostgresStorage::begin(TxMode mode) {
  return start(mode, {});
}

std::unique_ptr<Transaction> PostgresStorage::beginFor(TxMode mode, const std::string& player) {
  return start(mode, mode == TxMode::Write ? player : std::string());
}

std::unique_ptr<Transaction> PostgresStorage::start(TxMode mode, const std::string& lockFor) {
  return std::make_unique<PostgresTransaction>(*this, acquire(), mode, lockFor);
}

void PostgresStorage::migrate() {
  auto connection = acquire();
  connection->exec("BEGIN");
  try {
    connection->run("SELECT pg_advisory_xact_lock(?)", {static_cast<std::int64_t>(migrationLock)},
                    nullptr);
    applyMigrations(*connection, postgresMigrations());
    connection->exec("COMMIT");
  } catch (...) {
    try {
      connection->exec("ROLLBACK");
    } catch (...) {
      connection.reset();
    }
    release(std::move(connection));
    throw;
  }
  release(std::move(connection));
}

std::optional<Storage::PoolFigures> PostgresStorage::poolFigures() {
  const std::lock_guard lock(mutex_);
  return PoolFigures{open_, static_cast<int>(idle_.size()), poolSize_,
                     roundTrips_.load(std::memory_order_relaxed)};
}

}  // namespace lumora::server
