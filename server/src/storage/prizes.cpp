/*
 * Reads finished runs together with how far their prizes have come, and records each step of a
 * prize, all through the caller's transaction. A run needs a stored rank before it can be listed
 * as a finisher or marked; a finished run without one is listed as unranked instead. The prizes
 * row is created by the first mark, so a missing row simply means that no step has been taken.
 */
#include "storage/prizes.hpp"

namespace lumora::server {

namespace {

// Keeps NULL apart from 0: a column without a value becomes an empty optional, not a moment or
// rank of 0.
std::optional<std::int64_t> optionalAt(const Row& r, std::size_t i) {
  if (r.isNull(i)) return std::nullopt;
  return r.integer(i);
}

}  // namespace

std::vector<Finisher> Prizes::finishers() {
  std::vector<Finisher> out;
  // The LEFT JOIN keeps finishers who have no prizes row; their four prize columns come back NULL
  // and so end up as empty optionals. An inner join would drop them from the list.
  for (const Row& r :
       tx_.query("SELECT p.fbid, p.finish_rank, p.finished_at, z.exported_at, z.sent_at, "
                 "z.received_at, z.sent_rank FROM players p LEFT JOIN prizes z ON z.fbid = p.fbid "
                 "WHERE p.finished_at IS NOT NULL AND p.finish_rank IS NOT NULL "
                 "AND p.registered_at IS NOT NULL ORDER BY p.finish_rank, p.seq")) {
    out.push_back(
        {r.text(0), r.integer(1), r.integer(2),
         PrizeState{optionalAt(r, 3), optionalAt(r, 4), optionalAt(r, 5), optionalAt(r, 6)}});
  }
  return out;
}

// Earliest finish first, with equal moments settled by seq, which is the order that finishing
// ranks count in.
std::vector<std::string> Prizes::unranked() {
  std::vector<std::string> out;
  for (const Row& r : tx_.query("SELECT fbid FROM players WHERE finished_at IS NOT NULL AND "
                                "finish_rank IS NULL ORDER BY finished_at, seq")) {
    out.push_back(r.text(0));
  }
  return out;
}

bool Prizes::mark(const std::string& fbid, PrizeStep step, std::int64_t nowMs) {
  // The stored rank is both the condition for marking and the value kept as sent_rank. An unknown
  // player or one without a rank gets false, with nothing written.
  auto rank = tx_.queryOne(
      "SELECT finish_rank FROM players WHERE fbid = ? AND finish_rank IS NOT NULL", {fbid});
  if (!rank) return false;
  // The updates below change nothing unless the row exists. A row already there is left as it is,
  // so steps marked earlier survive.
  tx_.execute("INSERT INTO prizes (fbid) VALUES (?) ON CONFLICT (fbid) DO NOTHING", {fbid});
  // Each step sets its own columns without looking at the others, so no order between steps is
  // enforced here, and marking a step again replaces its time.
  switch (step) {
    case PrizeStep::Exported:
      tx_.execute("UPDATE prizes SET exported_at = ? WHERE fbid = ?", {nowMs, fbid});
      break;
    case PrizeStep::Sent:
      tx_.execute("UPDATE prizes SET sent_at = ?, sent_rank = ? WHERE fbid = ?",
                  {nowMs, rank->integer(0), fbid});
      break;
    case PrizeStep::Received:
      tx_.execute("UPDATE prizes SET received_at = ? WHERE fbid = ?", {nowMs, fbid});
      break;
  }
  return true;
}

}  // namespace lumora::server
