/*
 * Answers from memory while the last read is fresh, and otherwise from the database, which is
 * queried without holding the lock.
 */
#include "storage/campaign_flag.hpp"

#include "storage/campaign_state.hpp"

namespace lumora::server {

bool CampaignFlag::closedByOperator(Transaction& tx) {
  const std::int64_t now = clock_.nowMs();
  std::uint64_t seen = 0;
  {
    const std::lock_guard lock(mutex_);
    // If the clock steps back, the age would be negative and look fresh, so that forces a new
    // read. An age of 999 ms still counts, 1000 does not.
    if (known_ && now >= readAtMs_ && now - readAtMs_ < keptMs) return closed_;
    seen = changes_;
  }
  const bool closed = CampaignState(tx).closedByOperator();
  const std::lock_guard lock(mutex_);
  if (changes_ == seen) {
    known_ = true;
    closed_ = closed;
    readAtMs_ = now;
  }
  return closed;
}

void CampaignFlag::setClosedByOperator(bool closed) {
  auto tx = storage_.begin(TxMode::Write);
  CampaignState(*tx).setClosedByOperator(closed);
  tx->commit();
  const std::lock_guard lock(mutex_);
  ++changes_;
  known_ = true;
  closed_ = closed;
  readAtMs_ = clock_.nowMs();
}

}  // namespace lumora::server
