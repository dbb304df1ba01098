/*
 * Stores replies under the player's id and the key together, so two players may use the same key.
 * find() looks for an earlier reply, keep() stores the first one, and purgeBefore() clears old
 * ones in batches.
 */
#include "storage/kept_replies.hpp"

namespace lumora::server {

std::optional<KeptReplies::Kept> KeptReplies::find(const std::string& fbid,
                                                   const std::string& key) {
  auto row = tx_.queryOne(
      "SELECT request, status, content_type, body FROM kept_replies WHERE fbid = ? AND "
      "idempotency_key = ?",
      {fbid, key});
  if (!row) return std::nullopt;
  // The stored request is handed back unchecked; comparing it with the current one is left to the
  // caller.
  return Kept{row->text(0), static_cast<int>(row->integer(1)), row->text(2), row->text(3)};
}

bool KeptReplies::keep(const std::string& fbid, const std::string& key, const Kept& reply,
                       std::int64_t nowMs) {
  return tx_.execute(
             "INSERT INTO kept_replies (fbid, idempotency_key, request, status, content_type, "
             "body, kept_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
             "ON CONFLICT (fbid, idempotency_key) DO NOTHING",
             {fbid, key, reply.request, std::int64_t{reply.status}, reply.contentType, reply.body,
              nowMs}) == 1;
}

std::int64_t KeptReplies::purgeBefore(std::int64_t keptBeforeMs, std::int64_t limit) {
  // The subquery caps the batch, oldest first; a count below the limit means no older replies were
  // left to select.
  return tx_.execute(
      "DELETE FROM kept_replies WHERE id IN "
      "(SELECT id FROM kept_replies WHERE kept_at < ? ORDER BY kept_at LIMIT ?)",
      {keptBeforeMs, limit});
}

}  // namespace lumora::server
