#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/ranking_board.hpp"
#include "storage/storage.hpp"
#include "storage/wal_keeper.hpp"

struct sqlite3;

namespace lumora::server {

class SqliteConnection;

// How the write-ahead log is kept bounded, from the size of the filesystem the database is on.
struct WalLimits {
  std::int64_t marginBytes = 0;  // writes are refused while less than this is free
  int checkpointPages = 0;       // the log is copied into the database each time it grows this much
  std::int64_t keptBytes = 0;    // and cut back to this once copied
};

// How hard a commit is kept. In WAL mode NORMAL loses nothing on a crash of the process but may
// lose the last commits on a power loss; FULL syncs every commit, at a cost in speed.
enum class Synchronous { Normal, Full };

// SQLite in WAL mode. Connections are pooled (one per thread in practice, since a thread runs
// one request at a time); write transactions start with BEGIN IMMEDIATE and are serialised
// within the process, so our own threads never meet SQLite's sleeping busy handler. The one
// writer may run several requests in one write transaction (beginBatch), a savepoint each.
// What the disk refuses (full, read-only, failing) is thrown as StorageUnavailable. A file made
// read-only while the server runs stops its writes within a second, though the connections
// already open could still write it, and writes resume once it is writable again. Writes are
// refused too while the disk has less free than the log's margin (WalLimits), so that the log can
// always be copied into the database and cut back; they resume once the margin is back.
class SqliteStorage : public Storage {
 public:
  explicit SqliteStorage(std::string path, Synchronous synchronous = Synchronous::Normal);
  ~SqliteStorage() override;

  std::unique_ptr<Transaction> begin(TxMode mode) override;
  std::unique_ptr<WriteBatch> beginBatch() override;

  void release(std::unique_ptr<SqliteConnection> connection);
  // Called by the writer after each commit, with the connection that committed.
  void playersChanged(SqliteConnection& connection);
  // After each commit, with the pages the write-ahead log holds.
  void committed(int walPages);
  const WalLimits& walLimits() const { return wal_; }
  const RankingBoard& rankingBoard() const { return rankings_; }
  // Throws StorageUnavailable while the file may not be written or the disk lacks the margin.
  void requireRoomToWrite();

 private:
  // How often begin(Write) looks at the file's rights.
  static constexpr std::int64_t fileCheckMs = 1'000;

  std::unique_ptr<SqliteConnection> acquire();
  void migrate();
  void loadRankings();
  // The writer's lock, once there is room to write, with the rankings read again if a commit
  // left them behind.
  std::unique_lock<std::mutex> takeWriter();
  void requireWritableFile();
  void requireDiskMargin();

  std::string path_;
  Synchronous synchronous_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> pool_;
  std::mutex writerMutex_;
  std::atomic<std::int64_t> nextFileCheckMs_{0};
  std::atomic<int> fileError_{0};  // errno of the last look, 0 while writable
  RankingBoard rankings_;
  std::atomic<bool> rankingsStale_{false};
  WalLimits wal_;
  std::unique_ptr<WalKeeper> walKeeper_;  // last: its thread goes before what it uses
};

}  // namespace lumora::server
