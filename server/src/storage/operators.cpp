/*
 * Manages operator accounts and their login sessions in two tables linked by the operator's name.
 * Passwords and session tokens are handled here only as hashes computed by the caller. A session
 * lookup checks expiry and the account's disabled flag each time, so changes to an account take
 * effect without touching its sessions.
 */
#include "storage/operators.hpp"

namespace lumora::server {

std::string roleName(OperatorRole role) {
  switch (role) {
    case OperatorRole::Viewer:
      return "viewer";
    case OperatorRole::Editor:
      return "editor";
    case OperatorRole::Admin:
      return "admin";
  }
  // Reached only by a value outside the enum; it gets the same role accountOf() falls back to.
  return "viewer";
}

// Must stay the inverse of roleName(), whose strings are what the role column holds. Matching is
// exact, so "Admin" gives nothing.
std::optional<OperatorRole> roleNamed(const std::string& name) {
  if (name == "admin") return OperatorRole::Admin;
  if (name == "editor") return OperatorRole::Editor;
  if (name == "viewer") return OperatorRole::Viewer;
  return std::nullopt;
}

namespace {

constexpr const char* kAccountColumns =
    "SELECT name, password_hash, role, disabled, created_at FROM operators ";

OperatorAccount accountOf(const Row& r) {
  // A stored role that roleNamed() doesn't know is read as Viewer, so the account still loads. The
  // order follows kAccountColumns.
  return {r.text(0), r.text(1), roleNamed(r.text(2)).value_or(OperatorRole::Viewer),
          r.integer(3) != 0, r.integer(4)};
}

}  // namespace

bool Operators::add(const std::string& name, const std::string& passwordHash, std::int64_t nowMs,
                    OperatorRole role) {
  // A taken name inserts nothing and gives false, leaving the existing account's password and role
  // as they were.
  return tx_.execute(
             "INSERT INTO operators (name, password_hash, created_at, role) VALUES (?, ?, ?, ?) "
             "ON CONFLICT (name) DO NOTHING",
             {name, passwordHash, nowMs, roleName(role)}) == 1;
}

std::optional<std::string> Operators::passwordHash(const std::string& name) {
  auto row = tx_.queryOne("SELECT password_hash FROM operators WHERE name = ?", {name});
  if (!row) return std::nullopt;
  return row->text(0);
}

std::optional<OperatorAccount> Operators::account(const std::string& name) {
  auto row = tx_.queryOne(std::string(kAccountColumns) + "WHERE name = ?", {name});
  if (!row) return std::nullopt;
  return accountOf(*row);
}

std::vector<OperatorAccount> Operators::all() {
  std::vector<OperatorAccount> out;
  for (const Row& r : tx_.query(std::string(kAccountColumns) + "ORDER BY name"))
    out.push_back(accountOf(r));
  return out;
}

// False means there is no account of that name. Open sessions stay open; closeSessionsOf() ends
// them.
bool Operators::setPasswordHash(const std::string& name, const std::string& passwordHash) {
  return tx_.execute("UPDATE operators SET password_hash = ? WHERE name = ?",
                     {passwordHash, name}) == 1;
}

// The session rows stay: sessionOperator() refuses them while the account is disabled, and accepts
// those not yet expired once it is enabled again.
bool Operators::setDisabled(const std::string& name, bool disabled) {
  return tx_.execute("UPDATE operators SET disabled = ? WHERE name = ?",
                     {std::int64_t{disabled ? 1 : 0}, name}) == 1;
}

bool Operators::setRole(const std::string& name, OperatorRole role) {
  return tx_.execute("UPDATE operators SET role = ? WHERE name = ?", {roleName(role), name}) == 1;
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
  // A session expiring at 5000 is good at 4999 and refused at 5000, the same boundary
  // purgeExpiredSessions() uses. The join also refuses a session whose operator has no account
  // row.
  auto row = tx_.queryOne(
      "SELECT s.operator FROM operator_sessions s JOIN operators o ON o.name = s.operator "
      "WHERE s.token_hash = ? AND s.expires_at > ? AND o.disabled = 0",
      {tokenHash, nowMs});
  if (!row) return std::nullopt;
  return row->text(0);
}

std::optional<OperatorAccount> Operators::sessionAccount(const std::string& tokenHash,
                                                         std::int64_t nowMs) {
  // The account is read anew on each call, so a role changed by setRole() holds for sessions
  // already open.
  const auto name = sessionOperator(tokenHash, nowMs);
  return name ? account(*name) : std::nullopt;
}

std::vector<OperatorSession> Operators::sessions(std::int64_t nowMs) {
  std::vector<OperatorSession> out;
  // Only expiry is checked, so sessions of disabled operators are listed too.
  for (const Row& r : tx_.query("SELECT token_hash, operator, created_at, expires_at FROM "
                                "operator_sessions WHERE expires_at > ? ORDER BY created_at",
                                {nowMs})) {
    out.push_back({r.text(0), r.text(1), r.integer(2), r.integer(3)});
  }
  return out;
}

void Operators::closeSession(const std::string& tokenHash) {
  tx_.execute("DELETE FROM operator_sessions WHERE token_hash = ?", {tokenHash});
}

void Operators::closeSessionsOf(const std::string& name) {
  tx_.execute("DELETE FROM operator_sessions WHERE operator = ?", {name});
}

// Lookups already ignore expired rows, so this only frees space and may run at any time.
void Operators::purgeExpiredSessions(std::int64_t nowMs) {
  tx_.execute("DELETE FROM operator_sessions WHERE expires_at <= ?", {nowMs});
}

}  // namespace lumora::server
