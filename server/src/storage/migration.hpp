#pragma once

#include <string_view>

namespace lumora::server {

// One numbered schema step; the database keeps the number of the last one applied. Each backend
// has its own list, step for step the same schema.
struct Migration {
  int version;
  std::string_view sql;
};

}  // namespace lumora::server
