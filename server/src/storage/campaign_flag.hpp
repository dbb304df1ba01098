#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "game/clock.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The operator's switch that closes the campaign, which nearly every check-member.php reads. It
// is kept in memory for a second: a change made through setClosedByOperator() shows at once,
// and one another process makes in the same database shows within that second.
class CampaignFlag {
 public:
  static constexpr std::int64_t keptMs = 1'000;

  CampaignFlag(Storage& storage, const Clock& clock) : storage_(storage), clock_(clock) {}

  // Whether an operator closed the campaign, read through `tx` when memory has no fresh answer.
  bool closedByOperator(Transaction& tx) { return closedSinceMs(tx).has_value(); }
  // When an operator closed it, or nothing while it is open.
  std::optional<std::int64_t> closedSinceMs(Transaction& tx);
  // Closes or reopens the campaign for every player, from the next request on. Runs a write
  // transaction of its own, so it waits for the database's writer.
  void setClosedByOperator(bool closed);

 private:
  Storage& storage_;
  const Clock& clock_;
  std::mutex mutex_;
  bool known_ = false;
  std::optional<std::int64_t> closedSince_;
  std::int64_t readAtMs_ = 0;
  // Counts the changes made here, so that a read that began before one does not put back the
  // value it replaced.
  std::uint64_t changes_ = 0;
};

}  // namespace lumora::server
