/*
 * Lets operators manage accounts, roles, passwords and sessions. The handlers that change
 * something check the request first, then make the change and its audit entry in one write
 * transaction, and commit last; a refusal returns before the commit. Adding, listing, disabling,
 * changing roles and ending sessions ask for an admin, while a password change is open to a viewer
 * and does its own check of whose password it is.
 */
#include "admin/admin_context.hpp"
#include "admin/password_hash.hpp"
#include "admin/thai_time.hpp"
#include "storage/audit_log.hpp"
#include "storage/operators.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr std::size_t kShortestPassword = 10;  // as --add-operator asks
constexpr std::size_t kLongestName = 64;

// Writes into the caller's transaction, so that the change and its entry are committed together.
// Call it before the commit.
void audit(AdminContext& ctx, Transaction& tx, const std::string& action,
           const std::string& detail) {
  AuditLog(tx).add(ctx.operatorName, ctx.nowMs, action, detail);
}

std::string checkedPassword(const AdminContext& ctx) {
  const std::string password = ctx.bodyText("password");
  if (password.size() < kShortestPassword) {
    throw AdminBadRequest("a password has " + std::to_string(kShortestPassword) +
                          " characters or more");
  }
  return password;
}

// Turns the role's name into its value; an unknown name ends the request here, before a
// transaction is opened.
OperatorRole checkedRole(const AdminContext& ctx) {
  const auto role = roleNamed(ctx.bodyText("role"));
  if (!role) throw AdminBadRequest("role is viewer, editor or admin");
  return *role;
}

HttpResponse list(AdminContext& ctx) {
  auto tx = ctx.storage.begin(TxMode::Read);
  Operators operators(*tx);
  json accounts = json::array(), sessions = json::array();
  for (const OperatorAccount& a : operators.all()) {
    // The password hash is left out of the reply.
    accounts.push_back({{"name", a.name},
                        {"role", roleName(a.role)},
                        {"disabled", a.disabled},
                        {"created", thaiTimeText(a.createdMs)}});
  }
  for (const OperatorSession& s : operators.sessions(ctx.nowMs)) {
    // The id sent out is the stored hash of the session's token; endSession takes the same value
    // back to find the session.
    sessions.push_back({{"id", s.tokenHash},
                        {"operator", s.operatorName},
                        {"since", thaiTimeText(s.createdMs)},
                        {"until", thaiTimeText(s.expiresMs)},
                        {"yours", s.tokenHash == ctx.sessionDigest}});
  }
  return adminJson({{"operators", accounts}, {"sessions", sessions}});
}

HttpResponse add(AdminContext& ctx) {
  const std::string name = ctx.bodyText("name");
  if (name.empty() || name.size() > kLongestName ||
      name.find_first_of(std::string("\0\r\n\t", 4)) != std::string::npos) {
    throw AdminBadRequest("a name has 1 to 64 characters on one line");
  }
  const std::string password = checkedPassword(ctx);
  const OperatorRole role = checkedRole(ctx);
  // Hashed before the transaction begins, so that it is not held open during the work.
  const std::string hash = hashPassword(password);
  auto tx = ctx.storage.begin(TxMode::Write);
  // A taken name leaves before the audit entry and the commit.
  if (!Operators(*tx).add(name, hash, ctx.nowMs, role)) return adminError(409, "the name is taken");
  audit(ctx, *tx, "operator added", name + " (" + roleName(role) + ")");
  tx->commit();
  return adminJson({{"done", true}});
}

HttpResponse setDisabled(AdminContext& ctx) {
  const std::string name = ctx.bodyText("name");
  if (!ctx.body.contains("disabled") || !ctx.body["disabled"].is_boolean()) {
    throw AdminBadRequest("\"disabled\" must be true or false");
  }
  const bool disabled = ctx.body["disabled"].get<bool>();
  // Stops an admin from shutting their own account, which would also close the session they are
  // working in.
  if (name == ctx.operatorName) return adminError(409, "you cannot disable yourself");
  auto tx = ctx.storage.begin(TxMode::Write);
  Operators operators(*tx);
  // Its result tells whether the account exists, so an unknown name gets 404 and no audit entry.
  if (!operators.setDisabled(name, disabled)) return adminError(404, "no such operator");
  // A disabled operator's sessions end at once, not when they expire.
  if (disabled) operators.closeSessionsOf(name);
  audit(ctx, *tx, disabled ? "operator disabled" : "operator enabled", name);
  tx->commit();
  return adminJson({{"done", true}});
}

HttpResponse setRole(AdminContext& ctx) {
  const std::string name = ctx.bodyText("name");
  const OperatorRole role = checkedRole(ctx);
  // The acting admin's own role stays as it is, so nobody gives up the admin role by a slip here.
  if (name == ctx.operatorName) return adminError(409, "another admin changes your role");
  auto tx = ctx.storage.begin(TxMode::Write);
  if (!Operators(*tx).setRole(name, role)) return adminError(404, "no such operator");
  audit(ctx, *tx, "operator role changed", name + ": " + roleName(role));
  tx->commit();
  return adminJson({{"done", true}});
}

// One's own password, given the current one; another's only by an admin. The account's other
// sessions end, since whoever held the old password may hold them.
HttpResponse setPassword(AdminContext& ctx) {
  // Without a "name" the request is about the operator who sent it.
  const std::string name = ctx.body.contains("name") ? ctx.bodyText("name") : ctx.operatorName;
  const bool own = name == ctx.operatorName;
  // The comparison relies on the order of the roles, with Admin above those that may not do this.
  // The check sits here because the endpoint itself admits viewers.
  if (!own && ctx.role < OperatorRole::Admin) {
    return adminError(403, "only an admin changes another operator's password");
  }
  const std::string password = checkedPassword(ctx);
  std::optional<OperatorAccount> account;
  {
    // The read transaction ends with this block, so none is open while the password is compared
    // and the new one hashed.
    auto tx = ctx.storage.begin(TxMode::Read);
    account = Operators(*tx).account(name);
  }
  if (!account) return adminError(404, "no such operator");
  // Only one's own change asks for "current"; an admin setting another operator's password is not
  // expected to know the old one.
  if (own && !passwordMatches(account->passwordHash, ctx.bodyText("current"))) {
    return adminError(403, "the current password is wrong");
  }
  const std::string hash = hashPassword(password);
  auto tx = ctx.storage.begin(TxMode::Write);
  Operators operators(*tx);
  operators.setPasswordHash(name, hash);
  // The session making the request is spared, so changing one's own password does not sign one
  // out. For another operator's account no session matches that digest, and all those listed are
  // closed.
  for (const OperatorSession& s : operators.sessions(ctx.nowMs))
    if (s.operatorName == name && s.tokenHash != ctx.sessionDigest)
      operators.closeSession(s.tokenHash);
  audit(ctx, *tx, "password changed", name);
  tx->commit();
  return adminJson({{"done", true}});
}

HttpResponse endSession(AdminContext& ctx) {
  const std::string id = ctx.bodyText("id");
  auto tx = ctx.storage.begin(TxMode::Write);
  Operators operators(*tx);
  // Searches the sessions listed for the present time instead of closing the id blindly: this
  // gives the operator's name and start time for the audit entry, and lets an unknown id end in
  // 404.
  for (const OperatorSession& s : operators.sessions(ctx.nowMs)) {
    if (s.tokenHash != id) continue;
    operators.closeSession(id);
    audit(ctx, *tx, "session ended", s.operatorName + " since " + thaiTimeText(s.createdMs));
    tx->commit();
    // Returns from inside the loop, since the transaction is committed and the work is done at the
    // first match.
    return adminJson({{"done", true}});
  }
  return adminError(404, "no such session");
}

}  // namespace

std::vector<AdminEndpoint> operatorAdminEndpoints() {
  return {
      {"GET", "/admin/api/operators", list, Needs::Admin},
      {"POST", "/admin/api/operators", add, Needs::Admin},
      {"POST", "/admin/api/operators/disabled", setDisabled, Needs::Admin},
      {"POST", "/admin/api/operators/role", setRole, Needs::Admin},
      {"POST", "/admin/api/operators/password", setPassword, Needs::Viewer},
      {"POST", "/admin/api/operators/end-session", endSession, Needs::Admin},
  };
}

}  // namespace lumora::server
