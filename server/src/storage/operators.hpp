#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// What an operator may do: a viewer only looks; an editor also changes the campaign, its content
// and players' registrations and exports personal data; an admin also manages the operators.
// Ordered, each role holding the rights of those before it.
enum class OperatorRole { Viewer, Editor, Admin };
std::string roleName(OperatorRole role);
std::optional<OperatorRole> roleNamed(const std::string& name);

struct OperatorAccount {
  std::string name;
  std::string passwordHash;
  OperatorRole role = OperatorRole::Viewer;
  bool disabled = false;
  std::int64_t createdMs = 0;
};

struct OperatorSession {
  std::string tokenHash;
  std::string operatorName;
  std::int64_t createdMs = 0;
  std::int64_t expiresMs = 0;
};

// The operator console's accounts and their sessions. Passwords are kept only as Argon2id
// hashes, sessions only as digests of their ids.
class Operators {
 public:
  explicit Operators(Transaction& tx) : tx_(tx) {}

  // Answers false when the name is taken.
  bool add(const std::string& name, const std::string& passwordHash, std::int64_t nowMs,
           OperatorRole role = OperatorRole::Admin);
  std::optional<std::string> passwordHash(const std::string& name);
  std::optional<OperatorAccount> account(const std::string& name);
  std::vector<OperatorAccount> all();
  // Each answers false for an unknown name.
  bool setPasswordHash(const std::string& name, const std::string& passwordHash);
  bool setDisabled(const std::string& name, bool disabled);
  bool setRole(const std::string& name, OperatorRole role);

  void openSession(const std::string& tokenHash, const std::string& name, std::int64_t nowMs,
                   std::int64_t expiresMs);
  // The operator whose session it is, while it has not expired and the account is enabled.
  std::optional<std::string> sessionOperator(const std::string& tokenHash, std::int64_t nowMs);
  std::optional<OperatorAccount> sessionAccount(const std::string& tokenHash, std::int64_t nowMs);
  std::vector<OperatorSession> sessions(std::int64_t nowMs);
  void closeSession(const std::string& tokenHash);
  void closeSessionsOf(const std::string& name);
  void purgeExpiredSessions(std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
