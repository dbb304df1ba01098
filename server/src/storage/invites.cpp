/*
 * Keeps a row for each invite with its day; add() has no conflict clause, so repeats are told
 * apart by asking invitedBefore(), which looks across all days, while countOn() counts a single
 * one.
 */
#include "storage/invites.hpp"

namespace lumora::server {

std::int64_t Invites::countOn(const std::string& fbid, std::int64_t day) {
  auto row = tx_.queryOne("SELECT COUNT(*) FROM invites WHERE fbid = ? AND day = ?", {fbid, day});
  return row ? row->integer(0) : 0;
}

bool Invites::invitedBefore(const std::string& fbid, const std::string& invitedId) {
  return tx_.queryOne("SELECT 1 FROM invites WHERE fbid = ? AND invited_id = ?", {fbid, invitedId})
      .has_value();
}

void Invites::add(const std::string& fbid, const std::string& invitedId, std::int64_t day) {
  tx_.execute("INSERT INTO invites (fbid, invited_id, day) VALUES (?, ?, ?)",
              {fbid, invitedId, day});
}

}  // namespace lumora::server
