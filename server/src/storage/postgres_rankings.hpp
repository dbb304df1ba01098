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
  // Brings the order up to `tx`'s snapshot (one statement) and returns it.
  const RankingBoard& upTo(Transaction& tx);

 private:
  RankingBoard board_;
  // One catch-up at a time, so that an older snapshot's rows never overwrite a newer one's.
  std::mutex mutex_;
  std::string seen_;
};

}  // namespace lumora::server
