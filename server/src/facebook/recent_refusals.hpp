#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::server {

// Token digests the Facebook service refused lately, so that a client repeating a bad token
// does not make us ask again and again. Bounded: when full, the oldest half goes.
class RecentRefusals {
 public:
  RecentRefusals(std::int64_t keepMs, std::size_t capacity)
      : keepMs_(keepMs), capacity_(capacity) {}

  void add(const std::string& digest, std::int64_t nowMs);
  bool has(const std::string& digest, std::int64_t nowMs) const;

 private:
  std::int64_t keepMs_;
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::int64_t> refusedAt_;
};

}  // namespace lumora::server
