#pragma once

#include <mutex>
#include <string>

#include "storage/ranking_board.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The rankings' order in memory for a server on PostgreSQL, where other servers write the same
// database. Each player row carries the id of the transaction that last changed its place
// (`ranked_xid`, set by a trigger; a deleted player leaves a row in `players_gone`). The order
// remembers the snapshot it was last brought up to, and before it answers in a transaction it
// reads, in that transaction, only the rows whose transaction that snapshot did not yet see:
// an id is not a commit order, but a snapshot says exactly which transactions had committed.
class PostgresRankings {
 public:
  // Reads every registered player and the snapshot they were read in.
  void fill(Transaction& tx);
  // Brings the order up to at least `tx`'s snapshot (one statement) and returns it.
  const RankingBoard& upTo(Transaction& tx);

  // A snapshot's place in time: snapshots are ordered, each later one seeing every transaction
  // an earlier one saw, and a later one has a higher xmax or, with the same, fewer transactions
  // still running. Parsed from pg_snapshot's text, "xmin:xmax:xip,...".
  struct Moment {
    unsigned long long xmax = 0;
    long running = 0;
    auto operator<=>(const Moment&) const = default;
  };
  static Moment momentOf(const std::string& snapshot);

 private:
  RankingBoard board_;
  std::mutex mutex_;
  // What the next look asks for: every change this snapshot did not see.
  std::string seen_;
  // The snapshot the order stands at. Catch-ups run side by side; one that read an earlier
  // snapshot than the order stands at is dropped, so that old rows never overwrite newer ones.
  Moment at_;
};

}  // namespace lumora::server
