#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace lumora::server {

// Keeps an SQLite database's write-ahead log small, off the request path. The connections that
// serve requests never checkpoint (a checkpoint syncs the disk, and the request that ran it
// would wait for that); this thread, on a connection of its own, copies the log into the
// database once it has grown by `checkpointPages`, or at least once a second while it holds
// anything, and truncates it to nothing when asked to, which it does under the writer's lock so
// that no writer meets SQLite's busy wait. The log then stays near its size limit, which the
// connections set (journal_size_limit), whatever the rate of writes.
class WalKeeper {
 public:
  WalKeeper(const std::string& path, std::mutex& writerMutex, int checkpointPages);
  ~WalKeeper();
  WalKeeper(const WalKeeper&) = delete;
  WalKeeper& operator=(const WalKeeper&) = delete;

  // After each commit, with the pages the log holds (a connection's WAL hook).
  void committed(int walPages);
  // The disk is short of space: the log is truncated as soon as the thread can.
  void wantTruncate();
  // How many checkpoints have run, for the tests.
  std::int64_t checkpoints() const;

 private:
  void loop();
  bool dueLocked() const;
  void checkpoint(bool truncate);

  sqlite3* db_ = nullptr;
  std::mutex& writerMutex_;
  const int checkpointPages_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  int walPages_ = 0;     // after the last commit
  int copiedPages_ = 0;  // at the last checkpoint
  bool truncate_ = false;
  bool stop_ = false;
  std::int64_t checkpoints_ = 0;
  std::thread thread_;
};

}  // namespace lumora::server
