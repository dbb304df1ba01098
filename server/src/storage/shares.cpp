/*
 * Remembers which cards a player has shared, matching on player, province and kind. One lookup
 * serves all the methods: shared() only asks whether it finds a row, and record() runs it first so
 * that it inserts only when there is none. The questionid is stored but plays no part in the
 * matching.
 */
#include "storage/shares.hpp"

namespace lumora::server {

namespace {

// Taking the lowest id keeps the answer the same even if several rows match.
constexpr const char* selectShare =
    "SELECT id FROM shares WHERE fbid = ? AND provinceid = ? AND stype = ? ORDER BY id LIMIT 1";

}  // namespace

bool Shares::shared(const std::string& fbid, int provinceid, const std::string& stype) {
  return find(fbid, provinceid, stype).has_value();
}

std::optional<std::int64_t> Shares::find(const std::string& fbid, int provinceid,
                                         const std::string& stype) {
  auto row = tx_.queryOne(selectShare, {fbid, static_cast<std::int64_t>(provinceid), stype});
  if (!row) return std::nullopt;
  return row->integer(0);
}

std::int64_t Shares::record(const std::string& fbid, int provinceid, const std::string& stype,
                            const std::string& questionid, std::int64_t nowMs) {
  // A repeated share ends here, so the first row keeps its questionid and created_at even when the
  // new call brings different ones.
  if (auto id = find(fbid, provinceid, stype)) return *id;
  tx_.execute(
      "INSERT INTO shares (fbid, provinceid, stype, questionid, created_at) "
      "VALUES (?, ?, ?, ?, ?)",
      {fbid, static_cast<std::int64_t>(provinceid), stype, questionid, nowMs});
  // Has to come straight after the INSERT, since another insert in between would change the id it
  // reports.
  return tx_.lastInsertId();
}

}  // namespace lumora::server
