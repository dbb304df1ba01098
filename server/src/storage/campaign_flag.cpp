/*
 * Answers from a value kept under the mutex while it is fresh, and otherwise through the caller's
 * transaction.
 */
#include "storage/campaign_flag.hpp"

#include "storage/campaign_state.hpp"

namespace lumora::server {

std::optional<std::int64_t> CampaignFlag::closedSinceMs(Transaction& tx) {
  const std::int64_t now = clock_.nowMs();
  std::uint64_t seen = 0;
  {
    const std::lock_guard lock(mutex_);
    // A value read at 5000 serves until 5999; a clock that has stepped back also forces a new
    // read.
    if (known_ && now >= readAtMs_ && now - readAtMs_ < keptMs) return closedSince_;
    seen = changes_;
  }
  // The query runs with the mutex released, so other callers needn't wait for it.
  const auto closedSince = CampaignState(tx).closedSinceMs();
  const std::lock_guard lock(mutex_);
  if (changes_ == seen) {
    known_ = true;
    closedSince_ = closedSince;
    readAtMs_ = now;
  }
  return closedSince;
}

void CampaignFlag::setClosedByOperator(bool closed) {
  const std::int64_t now = clock_.nowMs();
  auto tx = storage_.begin(TxMode::Write);
  CampaignState state(*tx);
  state.setClosedByOperator(closed, now);
  const auto closedSince = state.closedSinceMs();
  tx->commit();
  // Memory changes only after the commit, never ahead of the database.
  const std::lock_guard lock(mutex_);
  ++changes_;
  known_ = true;
  closedSince_ = closedSince;
  readAtMs_ = now;
}

}  // namespace lumora::server
