#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The stand-in's access tokens, kept only as digests, each with its account and expiry.
class StandInTokens {
 public:
  explicit StandInTokens(Transaction& tx) : tx_(tx) {}

  struct Token {
    std::string digest;
    std::string userId;
  };

  void add(const std::string& digest, const std::string& userId, std::int64_t expiresAtMs);
  // The unexpired token with this digest.
  std::optional<Token> find(const std::string& digest, std::int64_t nowMs);
  // Deletes up to `limit` expired tokens (the index on the expiry finds them); answers how many.
  std::int64_t purgeExpired(std::int64_t nowMs, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
