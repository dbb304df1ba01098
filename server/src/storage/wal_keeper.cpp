#include "storage/wal_keeper.hpp"

#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace lumora::server {

WalKeeper::WalKeeper(const std::string& path, std::mutex& writerMutex, int checkpointPages)
    : writerMutex_(writerMutex), checkpointPages_(checkpointPages) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("sqlite: cannot open database for checkpoints: " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  // A connection knows the file is in WAL mode once it has read it; until then a checkpoint
  // does nothing.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // Whatever a run before left in the log (one stopped on a full disk, say) goes first.
  checkpoint(true);
  thread_ = std::thread([this] { loop(); });
}

WalKeeper::~WalKeeper() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void WalKeeper::committed(int walPages) {
  bool due = false;
  {
    const std::lock_guard lock(mutex_);
    walPages_ = walPages;
    due = dueLocked();
  }
  if (due) wake_.notify_one();
}

void WalKeeper::wantTruncate() {
  {
    const std::lock_guard lock(mutex_);
    truncate_ = true;
  }
  wake_.notify_one();
}

std::int64_t WalKeeper::checkpoints() const {
  const std::lock_guard lock(mutex_);
  return checkpoints_;
}

bool WalKeeper::dueLocked() const {
  // A log smaller than at the last checkpoint has started again from its beginning.
  return walPages_ >= copiedPages_ + checkpointPages_ || walPages_ < copiedPages_;
}

void WalKeeper::loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::seconds(1),
                   [&] { return stop_ || truncate_ || dueLocked(); });
    if (stop_) break;
    const bool truncate = std::exchange(truncate_, false);
    if (!truncate && walPages_ == copiedPages_) continue;
    copiedPages_ = walPages_;
    lock.unlock();
    checkpoint(truncate);
    lock.lock();
  }
}

void WalKeeper::checkpoint(bool truncate) {
  int logPages = 0, copiedPages = 0;
  int rc = SQLITE_OK;
  if (truncate) {
    const std::lock_guard writer(writerMutex_);
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logPages,
                                   &copiedPages);
  } else {
    rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
  }
  {
    const std::lock_guard lock(mutex_);
    ++checkpoints_;
  }
  // Busy only means readers or the writer were in the way; the next round goes on.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    std::cerr << "lumora-server: checkpoint failed: " << sqlite3_errmsg(db_) << std::endl;
  }
}

}  // namespace lumora::server
