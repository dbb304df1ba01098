#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lumora::server {

// Tokens found valid lately, kept in memory by the token itself so that a busy player's
// requests skip both the database and the token's digest. An entry lasts `ttlMs`: a token that
// expires or is withdrawn meanwhile is refused at most that late. Only tokens found valid are
// kept, and never written anywhere. Bounded: when full, the entries that have run out go, and
// if none has, all.
class TokenCache {
 public:
  TokenCache(std::int64_t ttlMs, std::size_t capacity) : ttlMs_(ttlMs), capacity_(capacity) {}

  // The user of this token, while its entry lasts.
  std::optional<std::string> find(const std::string& token, std::int64_t nowMs);
  void remember(const std::string& token, const std::string& user, std::int64_t nowMs);
  // Entries held, and how many may be.
  std::size_t size() {
    const std::lock_guard lock(mutex_);
    return entries_.size();
  }
  std::size_t capacity() const { return capacity_; }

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
