/*
 * Adds and lists audit_log rows through the caller's transaction, so an entry stands or falls with
 * the other work done in it. Both listings sort by id, not by time.
 */
#include "storage/audit_log.hpp"

#include <limits>

#include "storage/like_pattern.hpp"

namespace lumora::server {

void AuditLog::add(const std::string& operatorName, std::int64_t nowMs, const std::string& action,
                   const std::string& detail) {
  tx_.execute("INSERT INTO audit_log (operator, at, action, detail) VALUES (?, ?, ?, ?)",
              {operatorName, nowMs, action, detail});
}

std::vector<AuditEntry> AuditLog::recent(int limit) {
  std::vector<AuditEntry> entries;
  for (const Row& r : tx_.query("SELECT id, operator, at, action, detail FROM audit_log "
                                "ORDER BY id DESC LIMIT ?",
                                {std::int64_t{limit}})) {
    entries.push_back({r.integer(0), r.text(1), r.integer(2), r.text(3), r.text(4)});
  }
  return entries;
}

std::vector<AuditEntry> AuditLog::page(std::optional<std::int64_t> beforeId,
                                       const std::string& text, int limit) {
  // An empty text gives "%%", which matches any string, so the same statement serves with and
  // without a search.
  const std::string like = containsPattern(text);
  std::vector<AuditEntry> entries;
  // Without beforeId the bound is the largest 64-bit integer. After a page ending in id 7, passing
  // 7 starts the next at 6 or lower, and entries added meanwhile don't shift it.
  for (const Row& r :
       tx_.query("SELECT id, operator, at, action, detail FROM audit_log WHERE id < ? AND "
                 "(LOWER(operator) LIKE ? ESCAPE '\\' OR LOWER(action) LIKE ? ESCAPE '\\' "
                 "OR LOWER(detail) LIKE ? ESCAPE '\\') ORDER BY id DESC LIMIT ?",
                 {beforeId.value_or(std::numeric_limits<std::int64_t>::max()), like, like, like,
                  std::int64_t{limit}})) {
    entries.push_back({r.integer(0), r.text(1), r.integer(2), r.text(3), r.text(4)});
  }
  return entries;
}

}  // namespace lumora::server
