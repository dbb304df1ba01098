#include "storage/sqlite_storage.hpp"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "storage/sqlite_migrations.hpp"

namespace lumora::server {

// The stored type need not be the one asked for: 2.9 reads as 2, text goes through std::stoll,
// which throws if it does not start with a number, and null gives 0. Use isNull to tell null from
// 0. An index past the last column throws std::out_of_range.
std::int64_t Row::integer(std::size_t i) const {
  const Value& v = values_.at(i);
  if (auto p = std::get_if<std::int64_t>(&v)) return *p;
  if (auto p = std::get_if<double>(&v)) return static_cast<std::int64_t>(*p);
  if (auto p = std::get_if<std::string>(&v)) return std::stoll(*p);
  return 0;
}

double Row::real(std::size_t i) const {
  const Value& v = values_.at(i);
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<std::string>(&v)) return std::stod(*p);
  return 0.0;
}

// std::to_string writes a double with six decimals, so 1.5 becomes 1.500000; null gives an empty
// string.
std::string Row::text(std::size_t i) const {
  const Value& v = values_.at(i);
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<std::int64_t>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<double>(&v)) return std::to_string(*p);
  return {};
}

namespace {

// What the disk or the file's rights refuse, as opposed to a fault of the statement.
bool diskRefused(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The bytes free to us on the filesystem holding `path`, or -1 when it cannot be told.
std::int64_t freeBytesBeside(const std::string& path) {
  const std::filesystem::path dir = std::filesystem::absolute(path).parent_path();
  struct statvfs fs {};
  if (::statvfs(dir.c_str(), &fs) != 0) return -1;
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

// A sixteenth of the filesystem, between 256 KB and 64 MB, is kept free: room for the
// checkpoint that moves the log into the database, so that the log never fills the disk and a
// full disk never keeps the database from being checkpointed. The log is copied into the
// database each quarter of that, and cut back to half of it.
WalLimits walLimitsFor(const std::string& path) {
  constexpr std::int64_t pageBytes = 4096;
  WalLimits limits;
  const std::filesystem::path dir = std::filesystem::absolute(path).parent_path();
  struct statvfs fs {};
  std::int64_t total = 0;
  if (::statvfs(dir.c_str(), &fs) == 0)
    total = static_cast<std::int64_t>(fs.f_blocks) * static_cast<std::int64_t>(fs.f_frsize);
  limits.marginBytes = std::clamp<std::int64_t>(total / 16, 256 * 1024, 64 * 1024 * 1024);
  limits.checkpointPages =
      static_cast<int>(std::max<std::int64_t>(limits.marginBytes / 4 / pageBytes, 4));
  limits.keptBytes = limits.marginBytes / 2;
  return limits;
}

void configureOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Memory statistics take a global mutex on every allocation; off, many threads scale.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // sqlite3_config is refused once the library is initialised, so it has to come first.
    sqlite3_initialize();
  });
}

}  // namespace

class SqliteConnection {
 public:
  SqliteConnection(const std::string& path, Synchronous synchronous, const WalLimits& wal,
                   SqliteStorage* storage)
      : path_(path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      if (diskRefused(rc))
        throw StorageUnavailable("database " + path + " cannot be opened: " + message);
      throw std::runtime_error("sqlite: cannot open database: " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec(synchronous == Synchronous::Full ? "PRAGMA synchronous=FULL"
                                          : "PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    // Each pooled connection keeps a page cache of its own; the file's pages stay in the
    // system's cache anyway, so a small one costs little speed and saves megabytes per thread.
    exec("PRAGMA cache_size=-1024");
    // No memory map: with the file growing under a campaign's writes, each connection's map is
    // made again and faulted in page by page, which halved the reads of players at random.
    // Checkpoints are the WalKeeper's, off the request path; a log it has copied is cut back
    // to this size when it starts again from its beginning.
    exec("PRAGMA wal_autocheckpoint=0");
    exec(("PRAGMA journal_size_limit=" + std::to_string(wal.keptBytes)).c_str());
    if (storage) sqlite3_wal_hook(db_, &SqliteConnection::onCommit, storage);
    sqlite3_update_hook(db_, &SqliteConnection::onChange, this);
  }
  ~SqliteConnection() {
    for (auto& [sql, stmt] : statements_)
      sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs a fixed statement through the statement cache (BEGIN and COMMIT run on every request).
  void step(std::string_view sql) { run(sql, {}, nullptr); }

  void exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      if (diskRefused(rc)) refused(message);
      throw std::runtime_error("sqlite: " + message);
    }
  }

  // After the disk refused it, a connection is closed rather than used again: one opened while
  // the file was read-only would stay read-only after the file is writable again.
  bool broken() const { return broken_; }

  // Runs one statement to its end and copies its rows out, so the result stays valid when the
  // cached statement is used again. Statements that return no columns leave the rows empty. A null
  // changes pointer means that the count is not wanted.
  Rows run(std::string_view sql, const std::vector<Value>& params, std::int64_t* changes) {
    sqlite3_stmt* stmt = prepare(sql);
    // A cached statement may come back with its last run unfinished and its old values bound. The
    // reset comes first because SQLite refuses to bind to a running statement.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i)
      bind(stmt, static_cast<int>(i + 1), params[i]);
    Rows rows;
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) fail("step", stmt);
      std::vector<Value> values;
      values.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c)
        values.push_back(column(stmt, c));
      rows.emplace_back(std::move(values));
    }
    sqlite3_reset(stmt);
    if (changes) *changes = sqlite3_changes64(db_);
    return rows;
  }

  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  // False once the transaction begun has ended, as SQLite ends it itself after some failures.
  bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

  // The players (by seq) the statements since the last call changed, committed or not.
  std::vector<std::int64_t> takeChangedPlayers() { return std::exchange(changedPlayers_, {}); }

 private:
  static int onCommit(void* storage, sqlite3*, const char*, int walPages) {
    static_cast<SqliteStorage*>(storage)->committed(walPages);
    return SQLITE_OK;
  }
  static void onChange(void* self, int, const char*, const char* table, sqlite3_int64 rowid) {
    if (std::strcmp(table, "players") == 0)
      static_cast<SqliteConnection*>(self)->changedPlayers_.push_back(rowid);
  }

  sqlite3_stmt* prepare(std::string_view sql) {
    // Nothing is evicted before the connection closes, so each distinct SQL text stays here;
    // values belong in placeholders, not in the text.
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK) {
      fail("prepare");
    }
    statements_.emplace(std::string(sql), stmt);
    return stmt;
  }

  // Throws what went wrong, after resetting the statement that failed, if any.
  [[noreturn]] void fail(const char* what, sqlite3_stmt* stmt = nullptr) {
    // Code, system error and message are all read before the reset below, since a later call on
    // the handle may replace them.
    const int code = sqlite3_errcode(db_);
    // The system's own word says which: a full disk, a file size limit, a failing disk.
    const int error = sqlite3_system_errno(db_);
    std::string message = sqlite3_errmsg(db_);
    if (stmt) sqlite3_reset(stmt);
    if (diskRefused(code))
      refused(message + (error ? std::string(" (") + std::strerror(error) + ")" : ""));
    throw std::runtime_error("sqlite: " + std::string(what) + ": " + message);
  }
  [[noreturn]] void refused(const std::string& message) {
    // Set before the throw, so that ~SqliteTransaction finds it while unwinding and does not pool
    // the connection.
    broken_ = true;
    throw StorageUnavailable("database " + path_ + ": " + message);
  }

  static void bind(sqlite3_stmt* stmt, int index, const Value& value) {
    if (auto p = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(stmt, index, *p);
    } else if (auto p = std::get_if<double>(&value)) {
      sqlite3_bind_double(stmt, index, *p);
    } else if (auto p = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on how long
      // the parameter lives.
      sqlite3_bind_text(stmt, index, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(stmt, index);
    }
  }

  static Value column(sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, c));
      case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, c);
      case SQLITE_NULL:
        return nullptr;
      // Text and blobs both end here. The text is fetched before its length, as the fetch may
      // convert the value, and taking the length keeps zero bytes inside it.
      default: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        return std::string(text ? text : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
      }
    }
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  bool broken_ = false;
  std::vector<std::int64_t> changedPlayers_;
  // With is_transparent here and in std::equal_to<>, find takes a string_view directly; a
  // std::string is built only when a new statement is stored.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

namespace {

class SqliteTransaction : public Transaction {
 public:
  SqliteTransaction(SqliteStorage& storage, std::unique_ptr<SqliteConnection> connection,
                    TxMode mode, std::unique_lock<std::mutex> writerLock)
      : storage_(storage),
        connection_(std::move(connection)),
        mode_(mode),
        writerLock_(std::move(writerLock)) {
    connection_->takeChangedPlayers();
    connection_->step(mode == TxMode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
  }
  ~SqliteTransaction() override {
    if (!done_) {
      try {
        connection_->takeChangedPlayers();
        connection_->step("ROLLBACK");
      } catch (...) {
        // The connection is dropped below rather than pooled in an unknown state.
        connection_.reset();
      }
    }
    if (connection_ && !connection_->broken()) storage_.release(std::move(connection_));
  }

  Rows query(std::string_view sql, const std::vector<Value>& params) override {
    return connection_->run(sql, params, nullptr);
  }
  std::int64_t execute(std::string_view sql, const std::vector<Value>& params) override {
    requireWrite();
    std::int64_t changes = 0;
    connection_->run(sql, params, &changes);
    return changes;
  }
  std::int64_t lastInsertId() override { return connection_->lastInsertId(); }
  void commit() override {
    connection_->step("COMMIT");
    done_ = true;
    // Still the one writer: the rankings learn of this commit before anything after it.
    if (mode_ == TxMode::Write) storage_.playersChanged(*connection_);
  }
  TxMode mode() const override { return mode_; }
  const RankingBoard* rankingBoard() override { return &storage_.rankingBoard(); }

 private:
  SqliteStorage& storage_;
  std::unique_ptr<SqliteConnection> connection_;
  TxMode mode_;
  // Held until the members are destroyed, after the destructor's body, so the next writer starts
  // only once this one has committed or rolled back.
  std::unique_lock<std::mutex> writerLock_;
  bool done_ = false;
};

// Several requests' write transactions in one, a savepoint each. The savepoints follow one
// another, each ended before the next begins, as the one writer runs one request at a time.
class SqliteBatch : public WriteBatch {
 public:
  SqliteBatch(SqliteStorage& storage, std::unique_ptr<SqliteConnection> connection,
              std::unique_lock<std::mutex> writerLock)
      : storage_(storage), connection_(std::move(connection)), writerLock_(std::move(writerLock)) {
    connection_->takeChangedPlayers();
    connection_->step("BEGIN IMMEDIATE");
  }
  ~SqliteBatch() override {
    if (!done_) {
      try {
        connection_->takeChangedPlayers();
        if (connection_->inTransaction()) connection_->step("ROLLBACK");
      } catch (...) {
        connection_.reset();
      }
    }
    if (connection_ && !connection_->broken() && !lost_) storage_.release(std::move(connection_));
  }

  std::unique_ptr<Transaction> begin(TxMode mode) override;
  bool intact() const override {
    return !lost_ && !connection_->broken() && connection_->inTransaction();
  }
  void commit() override {
    if (!intact()) {
      throw StorageUnavailable("the database gave up a transaction of several writes");
    }
    connection_->step("COMMIT");
    done_ = true;
    // Still the one writer: the rankings learn of the commit before any of its requests is
    // answered.
    storage_.playersChanged(*connection_);
  }

  int kept() const override { return kept_; }

  SqliteConnection& connection() { return *connection_; }
  void lose() { lost_ = true; }
  void keep() { ++kept_; }
  SqliteStorage& storage() { return storage_; }

 private:
  SqliteStorage& storage_;
  std::unique_ptr<SqliteConnection> connection_;
  std::unique_lock<std::mutex> writerLock_;
  bool done_ = false;
  bool lost_ = false;  // a savepoint could not be rolled back: what the batch holds is unknown
  int kept_ = 0;
};

class SqliteSavepoint : public Transaction {
 public:
  SqliteSavepoint(SqliteBatch& batch, TxMode mode) : batch_(batch), mode_(mode) {
    batch_.connection().step("SAVEPOINT request");
  }
  ~SqliteSavepoint() override {
    if (done_) return;
    try {
      batch_.connection().step("ROLLBACK TO request");
      batch_.connection().step("RELEASE request");
    } catch (...) {
      batch_.lose();
    }
  }

  Rows query(std::string_view sql, const std::vector<Value>& params) override {
    return batch_.connection().run(sql, params, nullptr);
  }
  std::int64_t execute(std::string_view sql, const std::vector<Value>& params) override {
    requireWrite();
    std::int64_t changes = 0;
    batch_.connection().run(sql, params, &changes);
    return changes;
  }
  std::int64_t lastInsertId() override { return batch_.connection().lastInsertId(); }
  // Kept in the batch; the batch's commit makes it durable.
  void commit() override {
    batch_.connection().step("RELEASE request");
    done_ = true;
    if (mode_ == TxMode::Write) batch_.keep();
  }
  TxMode mode() const override { return mode_; }
  const RankingBoard* rankingBoard() override { return &batch_.storage().rankingBoard(); }

 private:
  SqliteBatch& batch_;
  TxMode mode_;
  bool done_ = false;
};

std::unique_ptr<Transaction> SqliteBatch::begin(TxMode mode) {
  // A request refused here is refused alone; the batch goes on with the others.
  if (mode == TxMode::Write) storage_.requireRoomToWrite();
  return std::make_unique<SqliteSavepoint>(*this, mode);
}

}  // namespace

SqliteStorage::SqliteStorage(std::string path, Synchronous synchronous)
    : path_(std::move(path)), synchronous_(synchronous) {
  configureOnce();
  wal_ = walLimitsFor(path_);
  try {
    migrate();
    loadRankings();
    walKeeper_ = std::make_unique<WalKeeper>(path_, writerMutex_, wal_.checkpointPages);
  } catch (const std::exception& e) {
    // An operator starting the server needs to know which file it could not open or write.
    throw std::runtime_error("database " + path_ + ": " + e.what());
  }
}

// Defined here because destroying the pool needs the full SqliteConnection, which the header only
// declares.
SqliteStorage::~SqliteStorage() = default;

void SqliteStorage::committed(int walPages) {
  if (walKeeper_) walKeeper_->committed(walPages);
}

void SqliteStorage::requireDiskMargin() {
  const std::int64_t free = freeBytesBeside(path_);
  if (free < 0 || free >= wal_.marginBytes) return;
  // Truncating the log is what frees space soonest; writes resume once the margin is back.
  if (walKeeper_) walKeeper_->wantTruncate();
  throw StorageUnavailable("database " + path_ + ": the disk has " + std::to_string(free) +
                           " bytes free, less than the " + std::to_string(wal_.marginBytes) +
                           " kept free for the database");
}

std::unique_ptr<SqliteConnection> SqliteStorage::acquire() {
  {
    std::lock_guard lock(poolMutex_);
    if (!pool_.empty()) {
      auto connection = std::move(pool_.back());
      pool_.pop_back();
      return connection;
    }
  }
  return std::make_unique<SqliteConnection>(path_, synchronous_, wal_, this);
}

void SqliteStorage::release(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(poolMutex_);
  pool_.push_back(std::move(connection));
}

void SqliteStorage::requireWritableFile() {
  const std::int64_t now = steadyMs();
  // With a look at 10,000 ms the next is due at 11,000; calls in between reuse the stored errno,
  // so a refusal also lasts until then. Threads arriving together may each look, which only
  // repeats the check.
  if (now >= nextFileCheckMs_.load(std::memory_order_relaxed)) {
    fileError_.store(::access(path_.c_str(), W_OK) == 0 ? 0 : errno, std::memory_order_relaxed);
    nextFileCheckMs_.store(now + fileCheckMs, std::memory_order_relaxed);
  }
  if (const int error = fileError_.load(std::memory_order_relaxed)) {
    throw StorageUnavailable("database " + path_ + " may not be written: " + std::strerror(error));
  }
}

void SqliteStorage::requireRoomToWrite() {
  requireWritableFile();
  requireDiskMargin();
}

std::unique_lock<std::mutex> SqliteStorage::takeWriter() {
  requireRoomToWrite();
  std::unique_lock writerLock(writerMutex_);
  if (rankingsStale_.exchange(false)) {
    try {
      loadRankings();
    } catch (...) {
      rankingsStale_.store(true);
      throw;
    }
  }
  return writerLock;
}

std::unique_ptr<Transaction> SqliteStorage::begin(TxMode mode) {
  std::unique_lock<std::mutex> writerLock;
  if (mode == TxMode::Write) writerLock = takeWriter();
  return std::make_unique<SqliteTransaction>(*this, acquire(), mode, std::move(writerLock));
}

std::unique_ptr<WriteBatch> SqliteStorage::beginBatch() {
  auto writerLock = takeWriter();
  return std::make_unique<SqliteBatch>(*this, acquire(), std::move(writerLock));
}

namespace {

constexpr std::string_view rankedColumns =
    "SELECT seq, registered_at, kilometer, coins, donated FROM players ";

RankedValues rankedOf(const Row& r) {
  return {r.integer(0), r.integer(1), r.real(2), r.integer(3), r.integer(4)};
}

}  // namespace

void SqliteStorage::loadRankings() {
  auto connection = acquire();
  rankings_.clear();
  // A page at a time, so that the rows read never take more memory than the order they fill.
  const std::string sql = std::string(rankedColumns) +
                          "WHERE registered_at IS NOT NULL AND seq > ? ORDER BY seq LIMIT 4096";
  for (std::int64_t after = 0;;) {
    const Rows rows = connection->run(sql, {after}, nullptr);
    for (const Row& r : rows)
      rankings_.put(rankedOf(r));
    if (rows.size() < 4096) break;
    after = rows.back().integer(0);
  }
  release(std::move(connection));
}

void SqliteStorage::playersChanged(SqliteConnection& connection) {
  std::vector<std::int64_t> seqs = connection.takeChangedPlayers();
  if (seqs.empty()) return;
  std::sort(seqs.begin(), seqs.end());
  seqs.erase(std::unique(seqs.begin(), seqs.end()), seqs.end());
  const std::string sql = std::string(rankedColumns) + "WHERE seq = ?";
  try {
    for (const std::int64_t seq : seqs) {
      const Rows rows = connection.run(sql, {seq}, nullptr);
      if (rows.empty() || rows.front().isNull(1)) {
        rankings_.remove(seq);
      } else {
        rankings_.put(rankedOf(rows.front()));
      }
    }
  } catch (const std::exception& e) {
    // The commit holds whatever happens here: it is never reported as failed. The rankings
    // are read again in full at the next write.
    std::cerr << "lumora-server: the rankings could not follow a commit: " << e.what() << "\n";
    rankingsStale_.store(true);
  }
}

void SqliteStorage::migrate() {
  auto connection = acquire();
  connection->exec("BEGIN IMMEDIATE");
  try {
    applyMigrations(*connection, sqliteMigrations());
    connection->exec("COMMIT");
    connection->takeChangedPlayers();
  } catch (...) {
    connection->exec("ROLLBACK");
    throw;
  }
  release(std::move(connection));
}

}  // namespace lumora::server
