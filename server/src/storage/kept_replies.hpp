#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The first answer to each write a player marked with an Idempotency-Key, stored in the write's
// own transaction: a repeat of the request (the reply was lost, or the commit's outcome unknown)
// gets that answer again instead of doing the write twice.
class KeptReplies {
 public:
  explicit KeptReplies(Transaction& tx) : tx_(tx) {}

  struct Kept {
    std::string request;  // a digest of the endpoint and its parameters
    int status = 200;
    std::string contentType;
    std::string body;
  };

  std::optional<Kept> find(const std::string& fbid, const std::string& key);
  // False when the key is taken already (by a transaction that got there first).
  bool keep(const std::string& fbid, const std::string& key, const Kept& reply, std::int64_t nowMs);
  // Deletes up to `limit` replies kept before the time; answers how many.
  std::int64_t purgeBefore(std::int64_t keptBeforeMs, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
