#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lumora::server {

// Tokens found valid lately, kept in memory by digest so that a busy player's requests skip the
// database. An entry lasts `ttlMs`: a token that expires or is withdrawn meanwhile is refused at
// most that late. Bounded: when full, the entries that have run out go, and if none has, all.
// The digest is kept as its 32 bytes rather than its 64 hex characters: with tens of thousands
// of players signed in, the text would double what the cache holds.
class TokenCache {
 public:
  TokenCache(std::int64_t ttlMs, std::size_t capacity) : ttlMs_(ttlMs), capacity_(capacity) {}

  // The user of a token with this digest, while its entry lasts.
  std::optional<std::string> find(const std::string& digest, std::int64_t nowMs);
  void remember(const std::string& digest, const std::string& user, std::int64_t nowMs);
  // Entries held, and how many may be.
  std::size_t size() {
    const std::lock_guard lock(mutex_);
    return entries_.size();
  }
  std::size_t capacity() const { return capacity_; }

 private:
  using Key = std::array<unsigned char, 32>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h;  // a digest's bytes are as good as any hash of them
      std::memcpy(&h, k.data(), sizeof h);
      return h;
    }
  };
  struct Entry {
    std::string user;
    std::int64_t checkedAtMs = 0;
  };
  // Nothing for a digest that is not 64 hex characters, which is then not kept.
  static std::optional<Key> keyOf(const std::string& digest);
  bool fresh(const Entry& e, std::int64_t nowMs) const {
    return nowMs >= e.checkedAtMs && nowMs - e.checkedAtMs < ttlMs_;
  }

  const std::int64_t ttlMs_;
  const std::size_t capacity_;
  std::mutex mutex_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace lumora::server
