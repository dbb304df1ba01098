#pragma once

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
class SqliteStorage : public Storage {
 public:
  explicit SqliteStorage(std::string path, Synchronous synchronous = Synchronous::Normal);
  ~SqliteStorage() override;

  std::unique_ptr<Transaction> begin(TxMode mode) override;
  int schemaVersion() override;

  void release(std::unique_ptr<SqliteConnection> connection);

 private:
  std::unique_ptr<SqliteConnection> acquire();
  void migrate();

  std::string path_;
  Synchronous synchronous_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> pool_;
  std::mutex writerMutex_;
};

}  // namespace lumora::server
