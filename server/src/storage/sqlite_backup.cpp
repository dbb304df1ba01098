/*
 * Copies SQLite databases out to a backup file and back in through SQLite's backup API, and
 * refuses PostgreSQL addresses. Both directions use copyAll between two Handles and check the copy
 * with integrity: a backup before it gets its final name, a restore before the database is opened.
 * DatabaseInUse and restoreSqlite meet on an flock of the database file, shared on one side and
 * exclusive on the other. The command functions turn exceptions into exit codes.
 */
#include "storage/sqlite_backup.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "storage/postgres_storage.hpp"

namespace lumora::server {

namespace {

// One connection, closed when it goes.
class Handle {
 public:
  Handle(const std::string& path, int flags) {
    // A failed open usually still yields a connection, which carries the error message and has to
    // be closed. The message is copied first because closing frees it.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 10'000);
  }
  ~Handle() { sqlite3_close(db_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// "ok", or the first fault integrity_check names (or why it could not look).
std::string integrity(const Handle& db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &statement, nullptr) !=
      SQLITE_OK) {
    return sqlite3_errmsg(db.get());
  }
  // Only the first row is read, which is enough: a sound database answers with the single row
  // "ok".
  std::string result = "no answer";
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    result = sqlite3_errmsg(db.get());
  }
  // The statement must be finalized before its Handle goes, since sqlite3_close refuses a
  // connection with open statements.
  sqlite3_finalize(statement);
  return result;
}

// Copies the whole of `from` into `to` in one step: one read transaction on the source.
void copyAll(const Handle& from, const Handle& to) {
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) throw std::runtime_error(sqlite3_errmsg(to.get()));
  int rc = SQLITE_OK;
  // -1 asks for all remaining pages at once. A busy or locked answer is retried up to 200 times
  // with 50 ms between, about 10 seconds of sleep on top of the connections' own busy timeout.
  for (int round = 0; round < 200; ++round) {
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Called on success and failure alike. If the copy did not reach SQLITE_DONE, this rolls back
  // what was written to the destination and leaves the error on that connection for the message
  // below.
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(to.get()));
}

// A directory is synced to make a rename in it last through a power loss; syncing the file covers
// only its content. This is best effort: a failure is not reported to the caller.
void syncFile(const std::string& path, bool directory) {
  const int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void refusePostgres(const std::string& database) {
  if (PostgresStorage::names(database)) {
    throw std::invalid_argument(
        "a PostgreSQL database is backed up with pg_dump and restored with pg_restore");
  }
}

}  // namespace

void backupSqlite(const std::string& database, const std::string& target) {
  refusePostgres(database);
  if (!std::filesystem::exists(database)) throw std::runtime_error("no database at " + database);
  const std::string partial = target + ".partial";
  // Clears what an interrupted backup may have left, so the copy starts in a new file.
  std::filesystem::remove(partial);
  {
    // The inner block closes both connections before the file is synced and renamed.
    const Handle from(database, SQLITE_OPEN_READWRITE);
    const Handle to(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copyAll(from, to);
    const std::string check = integrity(to);
    if (check != "ok") {
      std::filesystem::remove(partial);
      throw std::runtime_error("the copy does not check out: " + check);
    }
  }
  // The content is synced before the rename and the folder after it, so the target's name is not
  // given to data still waiting to be written. The partial file lies beside the target, which
  // keeps the rename within one file system and lets it replace an older backup in one step.
  syncFile(partial, false);
  std::filesystem::rename(partial, target);
  const auto folder = std::filesystem::absolute(target).parent_path();
  syncFile(folder.string(), true);
}

void restoreSqlite(const std::string& copy, const std::string& database) {
  refusePostgres(database);
  if (!std::filesystem::exists(copy)) throw std::runtime_error("no copy at " + copy);
  const Handle from(copy, SQLITE_OPEN_READONLY);
  // Checked before the database is opened, so a damaged copy neither changes an existing database
  // nor creates a missing one.
  const std::string check = integrity(from);
  if (check != "ok") throw std::runtime_error(copy + " does not check out: " + check);
  const Handle to(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Taken after the open, which creates a missing file.
  const int fd = ::open(database.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + database);
  // Does not wait: a shared lock held through DatabaseInUse makes it fail at once. The lock lives
  // as long as fd, so fd stays open until copyAll has ended, and each way out closes it.
  const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!alone) {
    ::close(fd);
    throw std::runtime_error("a server is using " + database + "; stop it before restoring");
  }
  try {
    copyAll(from, to);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

namespace {

// Runs one of the command line's tasks: 0 once done, 2 for a request it cannot do, 1 when it
// failed.
template <typename Task>
int runTask(const std::string& what, const std::string& done, Task&& task) {
  try {
    // invalid_argument, thrown by refusePostgres, is itself a std::exception, so its handler has
    // to come first or the exit code would be 1 instead of 2.
    task();
  } catch (const std::invalid_argument& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: " << what << " failed: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "lumora-server: " << done << "\n";
  return 0;
}

}  // namespace

int backupCommand(const std::string& database, const std::string& target) {
  return runTask("backup", database + " backed up to " + target,
                 [&] { backupSqlite(database, target); });
}

int restoreCommand(const std::string& copy, const std::string& database) {
  return runTask("restore", database + " restored from " + copy,
                 [&] { restoreSqlite(copy, database); });
}

// For a PostgreSQL address fd_ stays -1 and the destructor has nothing to close. The open does not
// create a file, so the SQLite file has to exist by now for a lock to be taken.
DatabaseInUse::DatabaseInUse(const std::string& database) {
  if (PostgresStorage::names(database)) return;
  fd_ = ::open(database.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_SH | LOCK_NB);
}

DatabaseInUse::~DatabaseInUse() {
  // Closing the descriptor gives up its flock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace lumora::server
