#pragma once

#include <string_view>
#include <vector>

namespace lumora::server {

struct Migration {
  int version;
  std::string_view sql;
};

// Numbered schema steps; the database keeps the number of the last one applied.
const std::vector<Migration>& sqliteMigrations();

}  // namespace lumora::server
