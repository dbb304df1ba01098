/*
 * Keeps operator accounts and their console sessions. The hashes arrive ready made and are stored
 * and compared as given, so openSession(), sessionOperator() and closeSession() must be passed the
 * same digest for one session. The caller supplies the clock, as milliseconds.
 */
#include "storage/operators.hpp"

namespace lumora::server {

bool Operators::add(const std::string& name, const std::string& passwordHash, std::int64_t nowMs) {
  // A taken name changes no row, so the count is 0 and the existing password hash stays as it was.
  return tx_.execute(
             "INSERT INTO operators (name, password_hash, created_at) VALUES (?, ?, ?) "
             "ON CONFLICT (name) DO NOTHING",
             {name, passwordHash, nowMs}) == 1;
}

std::optional<std::string> Operators::passwordHash(const std::string& name) {
  auto row = tx_.queryOne("SELECT password_hash FROM operators WHERE name = ?", {name});
  if (!row) return std::nullopt;
  return row->text(0);
}

void Operators::openSession(const std::string& tokenHash, const std::string& name,
                            std::int64_t nowMs, std::int64_t expiresMs) {
  tx_.execute(
      "INSERT INTO operator_sessions (token_hash, operator, created_at, expires_at) "
      "VALUES (?, ?, ?, ?)",
      {tokenHash, name, nowMs, expiresMs});
}

std::optional<std::string> Operators::sessionOperator(const std::string& tokenHash,
                                                      std::int64_t nowMs) {
  // Expiry is checked here, so an expired session is refused even before it is purged. With
  // expires_at 1000, it holds at 999 and is over at 1000.
  auto row =
      tx_.queryOne("SELECT operator FROM operator_sessions WHERE token_hash = ? AND expires_at > ?",
                   {tokenHash, nowMs});
  if (!row) return std::nullopt;
  return row->text(0);
}

void Operators::closeSession(const std::string& tokenHash) {
  tx_.execute("DELETE FROM operator_sessions WHERE token_hash = ?", {tokenHash});
}

// Uses the exact opposite of the test in sessionOperator(), so no session that still answers there
// is deleted.
void Operators::purgeExpiredSessions(std::int64_t nowMs) {
  tx_.execute("DELETE FROM operator_sessions WHERE expires_at <= ?", {nowMs});
}

}  // namespace lumora::server
