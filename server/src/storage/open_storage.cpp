/*
 * Checks for a PostgreSQL address first, because whatever names() turns down is opened as an
 * SQLite path, a mistyped scheme included.
 */
#include "storage/open_storage.hpp"

#include "storage/postgres_storage.hpp"

namespace lumora::server {

std::unique_ptr<Storage> openStorage(const std::string& address, Synchronous synchronous,
                                     std::chrono::milliseconds databaseWait) {
  if (PostgresStorage::names(address)) {
    return std::make_unique<PostgresStorage>(address, 16, databaseWait);
  }
  return std::make_unique<SqliteStorage>(address, synchronous);
}

}  // namespace lumora::server
