/*
 * Stores, looks up and purges tokens in fb_tokens by digest, inside the caller's transaction,
 * which the caller must commit.
 */
#include "storage/stand_in_tokens.hpp"

namespace lumora::server {

void StandInTokens::add(const std::string& digest, const std::string& userId,
                        std::int64_t expiresAtMs) {
  tx_.execute("INSERT INTO fb_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
              {digest, userId, expiresAtMs});
}

// The expiry itself is already too late: a token expiring at 5000 is found at 4999 but not at
// 5000, when purgeExpired may delete it.
std::optional<StandInTokens::Token> StandInTokens::find(const std::string& digest,
                                                        std::int64_t nowMs) {
  auto row = tx_.queryOne(
      "SELECT token_hash, user_id FROM fb_tokens WHERE token_hash = ? AND expires_at > ?",
      {digest, nowMs});
  if (!row) return std::nullopt;
  return Token{row->text(0), row->text(1)};
}

std::int64_t StandInTokens::purgeExpired(std::int64_t nowMs, std::int64_t limit) {
  return tx_.execute(
      "DELETE FROM fb_tokens WHERE token_hash IN "
      "(SELECT token_hash FROM fb_tokens WHERE expires_at <= ? ORDER BY expires_at LIMIT ?)",
      {nowMs, limit});
}

}  // namespace lumora::server
