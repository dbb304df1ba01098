#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The operator console's accounts and their sessions. Passwords are kept only as Argon2id
// hashes, sessions only as digests of their ids.
class Operators {
 public:
  explicit Operators(Transaction& tx) : tx_(tx) {}

  // Answers false when the name is taken.
  bool add(const std::string& name, const std::string& passwordHash, std::int64_t nowMs);
  std::optional<std::string> passwordHash(const std::string& name);

  void openSession(const std::string& tokenHash, const std::string& name, std::int64_t nowMs,
                   std::int64_t expiresMs);
  // The operator whose session it is, while it has not expired.
  std::optional<std::string> sessionOperator(const std::string& tokenHash, std::int64_t nowMs);
  void closeSession(const std::string& tokenHash);
  void purgeExpiredSessions(std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
