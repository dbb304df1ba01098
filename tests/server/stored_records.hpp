#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server::testing {

// What the tests read and set in a server's database around its endpoints, each in a
// transaction of its own.
void storeSql(Storage& storage, const std::string& statement,
              const std::vector<Value>& params = {});
// The first value of the query's first row; -1 for no row.
std::int64_t storedInt(Storage& storage, const std::string& query,
                       const std::vector<Value>& params = {});
std::int64_t coinsOf(Storage& storage, const std::string& who);
std::int64_t heldBy(Storage& storage, const std::string& who, int toolid);
void giveTools(Storage& storage, const std::string& who, int toolid, int num);

}  // namespace lumora::server::testing
