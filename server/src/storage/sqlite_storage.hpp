#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/storage.hpp"

struct sqlite3;

namespace lumora::server {

class SqliteConnection;

// How hard a commit is kept. In WAL mode NORMAL loses nothing on a crash of the process but may
// lose the last commits on a power loss; FULL syncs every commit, at a cost in speed.
enum class Synchronous { Normal, Full };

// SQLite in WAL mode. Connections are pooled (one per thread in practice, since a thread runs
// one request at a time); write transactions start with BEGIN IMMEDIATE and are serialised
// within the process, so our own threads never meet SQLite's sleeping busy handler.
// What the disk refuses (full, read-only, failing) is thrown as StorageUnavailable. A file made
// read-only while the server runs stops its writes within a second, though the connections
// already open could still write it, and writes resume once it is writable again.
class SqliteStorage : public Storage {
 public:
  explicit SqliteStorage(std::string path, Synchronous synchronous = Synchronous::Normal);
  ~SqliteStorage() override;

  std::unique_ptr<Transaction> begin(TxMode mode) override;

  void release(std::unique_ptr<SqliteConnection> connection);

 private:
  // How often begin(Write) looks at the file's rights.
  static constexpr std::int64_t fileCheckMs = 1'000;

  std::unique_ptr<SqliteConnection> acquire();
  void migrate();
  void requireWritableFile();

  std::string path_;
  Synchronous synchronous_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> pool_;
  std::mutex writerMutex_;
  std::atomic<std::int64_t> nextFileCheckMs_{0};
  std::atomic<int> fileError_{0};  // errno of the last look, 0 while writable
};

}  // namespace lumora::server
