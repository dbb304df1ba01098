#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// One numbered schema step; the database keeps the number of the last one applied. Each backend
// has its own list, step for step the same schema.
struct Migration {
  int version;
  std::string_view sql;
};

// Applies the steps past the last one the database records, inside the caller's transaction on
// `connection` (a backend's connection: exec() for a script, run() for a bound statement).
template <typename Connection>
void applyMigrations(Connection& connection, const std::vector<Migration>& steps) {
  connection.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)");
  auto rows = connection.run("SELECT MAX(version) FROM schema_version", {}, nullptr);
  const std::int64_t current = rows.front().isNull(0) ? 0 : rows.front().integer(0);
  for (const Migration& m : steps) {
    if (m.version <= current) continue;
    connection.exec(std::string(m.sql).c_str());
    connection.run("INSERT INTO schema_version (version) VALUES (?)",
                   {static_cast<std::int64_t>(m.version)}, nullptr);
  }
}

}  // namespace lumora::server
