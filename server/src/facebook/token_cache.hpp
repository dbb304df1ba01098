#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lumora::server {

// Tokens found valid lately, kept in memory by digest so that a busy player's requests skip the
// database. An entry lasts `ttlMs`: a token that expires or is withdrawn meanwhile is refused at
// most that late. Bounded: when full, the entries that have run out go, and if none has, all.
class TokenCache {
 public:
  TokenCache(std::int64_t ttlMs, std::size_t capacity) : ttlMs_(ttlMs), capacity_(capacity) {}

  // The user of a token with this digest, while its entry lasts.
  std::optional<std::string> find(const std::string& digest, std::int64_t nowMs);
  void remember(const std::string& digest, const std::string& user, std::int64_t nowMs);

 private:
  struct Entry {
    std::string user;
    std::int64_t checkedAtMs = 0;
  };
  bool fresh(const Entry& e, std::int64_t nowMs) const {
    return nowMs >= e.checkedAtMs && nowMs - e.checkedAtMs < ttlMs_;
  }

  const std::int64_t ttlMs_;
  const std::size_t capacity_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace lumora::server
