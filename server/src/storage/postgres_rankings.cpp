#include "storage/postgres_rankings.hpp"

#include <algorithm>
#include <cstdlib>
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

PostgresRankings::Moment PostgresRankings::momentOf(const std::string& snapshot) {
  const std::size_t first = snapshot.find(':');
  const std::size_t second = snapshot.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return {};
  Moment m;
  m.xmax = std::strtoull(snapshot.c_str() + first + 1, nullptr, 10);
  const std::string_view running(snapshot.c_str() + second + 1);
  m.running = running.empty() ? 0 : 1 + std::count(running.begin(), running.end(), ',');
  // Fewer running is later: negated, so that the default order reads as time.
  m.running = -m.running;
  return m;
}

void PostgresRankings::fill(Transaction& tx) {
  const std::lock_guard lock(mutex_);
  board_.clear();
  seen_ = tx.queryOne("SELECT pg_current_snapshot()::text")->text(0);
  at_ = momentOf(seen_);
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
  std::string since;
  {
    const std::lock_guard lock(mutex_);
    since = seen_;
  }
  const Rows rows = tx.query(changedSince, {since, since, since});
  const auto mark =
      std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.isNull(0); });
  if (mark == rows.end()) return board_;
  std::string snapshot = mark->text(6);
  const Moment moment = momentOf(snapshot);
  const std::lock_guard lock(mutex_);
  // The order already stands at this snapshot or a later one.
  if (moment <= at_) return board_;
  bool ownChanges = false;
  for (const Row& r : rows) {
    if (r.isNull(0)) continue;
    if (r.integer(5) != 0) {
      ownChanges = true;
    } else if (r.isNull(1)) {
      board_.remove(r.integer(0));
    } else {
      board_.put(rankedOf(r));
    }
  }
  at_ = moment;
  // With changes of its own in the snapshot, what they hide is asked for again next time.
  if (!ownChanges) seen_ = std::move(snapshot);
  return board_;
}

}  // namespace lumora::server
