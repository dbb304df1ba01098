#include "storage/postgres_rankings.hpp"

#include <vector>

namespace lumora::server {

namespace {

RankedValues rankedOf(const Row& r) {
  return {r.integer(0), r.integer(1), r.real(2), r.integer(3), r.integer(4)};
}

// The players changed since snapshot `?` (given three times), then the statement's own
// snapshot in a row of its own (seq NULL). A row the transaction itself changed and has not yet
// committed is flagged (`mine`) rather than taken: it may still be rolled back.
constexpr const char* changedSince = R"sql(
SELECT NULL::bigint, NULL::bigint, NULL::float8, NULL::bigint, NULL::bigint, NULL::boolean,
  pg_current_snapshot()::text
UNION ALL
SELECT seq, registered_at, kilometer, coins, donated,
  ranked_xid IS NOT DISTINCT FROM pg_current_xact_id_if_assigned(), NULL
FROM players
WHERE ranked_xid >= pg_snapshot_xmin(?::pg_snapshot)
  AND NOT pg_visible_in_snapshot(ranked_xid, ?::pg_snapshot)
UNION ALL
SELECT seq, NULL, 0, 0, 0, gone_xid IS NOT DISTINCT FROM pg_current_xact_id_if_assigned(), NULL
FROM players_gone
WHERE NOT pg_visible_in_snapshot(gone_xid, ?::pg_snapshot)
)sql";

}  // namespace

void PostgresRankings::fill(Transaction& tx) {
  const std::lock_guard lock(mutex_);
  board_.clear();
  seen_ = tx.queryOne("SELECT pg_current_snapshot()::text")->text(0);
  // A page at a time, so that the rows read never take more memory than the order they fill.
  for (std::int64_t after = 0;;) {
    const Rows rows = tx.query(
        "SELECT seq, registered_at, kilometer, coins, donated FROM players "
        "WHERE registered_at IS NOT NULL AND seq > ? ORDER BY seq LIMIT 4096",
        {after});
    for (const Row& r : rows)
      board_.put(rankedOf(r));
    if (rows.size() < 4096) break;
    after = rows.back().integer(0);
  }
}

const RankingBoard& PostgresRankings::upTo(Transaction& tx) {
  const std::lock_guard lock(mutex_);
  const Rows rows = tx.query(changedSince, {seen_, seen_, seen_});
  std::string snapshot;
  bool ownChanges = false;
  for (const Row& r : rows) {
    if (r.isNull(0)) {
      snapshot = r.text(6);
    } else if (r.integer(5) != 0) {
      ownChanges = true;
    } else if (r.isNull(1)) {
      board_.remove(r.integer(0));
    } else {
      board_.put(rankedOf(r));
    }
  }
  // With changes of its own in the snapshot, what they hide is read again next time; else the
  // next look starts from this snapshot. (An older snapshot than the last one finds nothing the
  // order lacks, and only makes the next look read a few rows again.)
  if (!ownChanges && !snapshot.empty()) seen_ = std::move(snapshot);
  return board_;
}

}  // namespace lumora::server
