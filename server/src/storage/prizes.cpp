/*
 * Reads and changes the ranks of finished runs and the prizes that go with them, all inside the
 * caller's Transaction, which nothing here commits. Ranks live in players.finish_rank and postal
 * states in prizes; finishers joins the two, while mark moves one prize by one step. A run without
 * a stored rank is left out of the list, the renumbering and the marking, and is found through
 * unranked instead.
 */
#include "storage/prizes.hpp"

namespace lumora::server {

namespace {

// Keeps NULL apart from 0. A finisher without a prizes row gets NULL for each z column from the
// LEFT JOIN, and so an empty PrizeState.
std::optional<std::int64_t> optionalAt(const Row& r, std::size_t i) {
  if (r.isNull(i)) return std::nullopt;
  return r.integer(i);
}

}  // namespace

std::vector<Finisher> Prizes::finishers() {
  std::vector<Finisher> out;
  for (const Row& r :
       tx_.query("SELECT p.fbid, p.finish_rank, p.finished_at, z.exported_at, z.sent_at, "
                 "z.received_at, z.sent_rank, z.rank_resolved_at FROM players p LEFT JOIN prizes z "
                 "ON z.fbid = p.fbid "
                 "WHERE p.finished_at IS NOT NULL AND p.finish_rank IS NOT NULL "
                 "AND p.registered_at IS NOT NULL ORDER BY p.finish_rank, p.seq")) {
    out.push_back({r.text(0), r.integer(1), r.integer(2),
                   PrizeState{optionalAt(r, 3), optionalAt(r, 4), optionalAt(r, 5),
                              optionalAt(r, 6), optionalAt(r, 7)}});
  }
  return out;
}

// Walks the ranked runs in finishing order and writes only where the rank differs from the place.
// Stored ranks 1, 2, 2, 5 become 1, 2, 3, 4: two rows are updated and the answer is 2.
std::int64_t Prizes::renumber() {
  std::int64_t rank = 0, changed = 0;
  for (const Row& r : tx_.query("SELECT fbid, finish_rank FROM players WHERE finished_at IS NOT "
                                "NULL AND finish_rank IS NOT NULL ORDER BY finished_at, seq")) {
    ++rank;
    if (r.integer(1) == rank) continue;
    tx_.execute("UPDATE players SET finish_rank = ? WHERE fbid = ?", {rank, r.text(0)});
    ++changed;
  }
  return changed;
}

std::vector<std::string> Prizes::unranked() {
  std::vector<std::string> out;
  for (const Row& r : tx_.query("SELECT fbid FROM players WHERE finished_at IS NOT NULL AND "
                                "finish_rank IS NULL ORDER BY finished_at, seq")) {
    out.push_back(r.text(0));
  }
  return out;
}

PrizeMark Prizes::mark(const std::string& fbid, PrizeStep step, std::int64_t nowMs) {
  auto rank = tx_.queryOne(
      "SELECT finish_rank FROM players WHERE fbid = ? AND finish_rank IS NOT NULL", {fbid});
  if (!rank) return PrizeMark::NoFinisher;
  // The steps below are plain UPDATEs, so the row has to exist first; an existing one keeps its
  // state.
  tx_.execute("INSERT INTO prizes (fbid) VALUES (?) ON CONFLICT (fbid) DO NOTHING", {fbid});
  const std::int64_t ranked = rank->integer(0);
  // Each step changes the row only from the state it follows, so a repeat changes nothing.
  std::int64_t changed = 0;
  switch (step) {
    case PrizeStep::Exported:
      // Not tied to an earlier state: exporting again replaces the time and answers Done.
      changed = tx_.execute("UPDATE prizes SET exported_at = ? WHERE fbid = ?", {nowMs, fbid});
      break;
    case PrizeStep::Sent:
      changed = tx_.execute(
          "UPDATE prizes SET sent_at = ?, sent_rank = ?, rank_resolved_at = NULL "
          "WHERE fbid = ? AND sent_at IS NULL",
          {nowMs, ranked, fbid});
      break;
    case PrizeStep::Received:
      changed = tx_.execute(
          "UPDATE prizes SET received_at = ? WHERE fbid = ? AND sent_at IS NOT NULL "
          "AND received_at IS NULL",
          {nowMs, fbid});
      break;
    case PrizeStep::Undo:
      // One Undo takes back one step. With both times set, the first clears received_at and the
      // second, finding none, clears sent_at with the rank kept for it.
      changed = tx_.execute(
          "UPDATE prizes SET received_at = NULL WHERE fbid = ? AND received_at IS NOT NULL",
          {fbid});
      if (changed == 0) {
        changed = tx_.execute(
            "UPDATE prizes SET sent_at = NULL, sent_rank = NULL, rank_resolved_at = NULL "
            "WHERE fbid = ? AND sent_at IS NOT NULL",
            {fbid});
      }
      break;
    case PrizeStep::Resolved:
      // A prize sent at rank 5 whose finisher now has rank 4 can be resolved once; while the rank
      // is still 5 the update matches nothing and the answer is OutOfOrder.
      changed = tx_.execute(
          "UPDATE prizes SET rank_resolved_at = ? WHERE fbid = ? AND sent_rank IS NOT NULL "
          "AND sent_rank <> ? AND rank_resolved_at IS NULL",
          {nowMs, fbid, ranked});
      break;
  }
  // fbid is the primary key of prizes, so an update touches one row or none.
  return changed == 1 ? PrizeMark::Done : PrizeMark::OutOfOrder;
}

}  // namespace lumora::server
