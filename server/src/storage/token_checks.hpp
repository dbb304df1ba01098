#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// Tokens an outside Facebook service has vouched for, by digest, with when it last did.
class TokenChecks {
 public:
  explicit TokenChecks(Transaction& tx) : tx_(tx) {}

  struct Check {
    std::string digest;
    std::string fbid;
    std::int64_t checkedAtMs = 0;
  };

  std::optional<Check> find(const std::string& digest);
  void record(const std::string& digest, const std::string& fbid, std::int64_t nowMs);
  void forget(const std::string& digest);
  // Deletes up to `limit` checks made before the time; answers how many.
  std::int64_t purgeBefore(std::int64_t checkedBeforeMs, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
