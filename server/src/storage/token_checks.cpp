/*
 * Keeps one row per token digest in token_checks, within the caller's transaction: record writes
 * it, find reads it, and forget or purgeBefore removes it. find applies no age limit, so the
 * caller judges checkedAtMs.
 */
#include "storage/token_checks.hpp"

namespace lumora::server {

std::optional<TokenChecks::Check> TokenChecks::find(const std::string& digest) {
  auto row = tx_.queryOne(
      "SELECT token_hash, fbid, checked_at FROM token_checks WHERE token_hash = ?", {digest});
  if (!row) return std::nullopt;
  return Check{row->text(0), row->text(1), row->integer(2)};
}

// A digest already present gets the new fbid and time instead of a second row.
void TokenChecks::record(const std::string& digest, const std::string& fbid, std::int64_t nowMs) {
  tx_.execute(
      "INSERT INTO token_checks (token_hash, fbid, checked_at) VALUES (?, ?, ?) "
      "ON CONFLICT (token_hash) DO UPDATE SET fbid = excluded.fbid, checked_at = "
      "excluded.checked_at",
      {digest, fbid, nowMs});
}

void TokenChecks::forget(const std::string& digest) {
  tx_.execute("DELETE FROM token_checks WHERE token_hash = ?", {digest});
}

// Oldest first; a check made exactly at checkedBeforeMs stays.
std::int64_t TokenChecks::purgeBefore(std::int64_t checkedBeforeMs, std::int64_t limit) {
  return tx_.execute(
      "DELETE FROM token_checks WHERE token_hash IN "
      "(SELECT token_hash FROM token_checks WHERE checked_at < ? ORDER BY checked_at LIMIT ?)",
      {checkedBeforeMs, limit});
}

}  // namespace lumora::server
