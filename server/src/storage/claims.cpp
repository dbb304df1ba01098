/*
 * Keeps track of what a player has claimed in a province, by kind, within the caller's
 * transaction.
 */
#include "storage/claims.hpp"

namespace lumora::server {

bool Claims::has(const std::string& fbid, const std::string& kind, int provinceid) {
  return tx_
      .queryOne("SELECT 1 FROM claims WHERE fbid = ? AND kind = ? AND provinceid = ?",
                {fbid, kind, static_cast<std::int64_t>(provinceid)})
      .has_value();
}

// Gives an empty set when nothing was claimed.
std::set<std::string> Claims::of(const std::string& fbid, int provinceid) {
  std::set<std::string> kinds;
  for (const Row& r : tx_.query("SELECT kind FROM claims WHERE fbid = ? AND provinceid = ?",
                                {fbid, static_cast<std::int64_t>(provinceid)})) {
    kinds.insert(r.text(0));
  }
  return kinds;
}

bool Claims::add(const std::string& fbid, const std::string& kind, int provinceid,
                 std::int64_t nowMs) {
  // One changed row means the claim is new; a conflict with an existing row changes none and
  // returns false. The insert itself decides, so callers need no has() beforehand.
  return tx_.execute(
             "INSERT INTO claims (fbid, kind, provinceid, claimed_at) VALUES (?, ?, ?, ?) "
             "ON CONFLICT DO NOTHING",
             {fbid, kind, static_cast<std::int64_t>(provinceid), nowMs}) == 1;
}

}  // namespace lumora::server
