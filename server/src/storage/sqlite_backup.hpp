#pragma once

#include <string>

namespace lumora::server {

// Copies a live SQLite database to `target` in one read transaction of SQLite's online backup:
// writers go on meanwhile, and the copy holds every commit made before it began. The copy is
// checked (integrity_check) before it takes the target's name, so a target file is always
// whole. Throws on failure.
void backupSqlite(const std::string& database, const std::string& target);

// Replaces the database's content with a copy made by backupSqlite, in one transaction of the
// database. Refuses a copy that does not pass integrity_check and a database a server is using.
void restoreSqlite(const std::string& copy, const std::string& database);

// The command line's --backup and --restore: the exit code, the outcome said on standard error.
int backupCommand(const std::string& database, const std::string& target);
int restoreCommand(const std::string& copy, const std::string& database);

// Held by a server for as long as it uses an SQLite file, so that a restore refuses to run under
// it. Several servers may hold it at once.
class DatabaseInUse {
 public:
  explicit DatabaseInUse(const std::string& database);
  ~DatabaseInUse();
  DatabaseInUse(const DatabaseInUse&) = delete;
  DatabaseInUse& operator=(const DatabaseInUse&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace lumora::server
