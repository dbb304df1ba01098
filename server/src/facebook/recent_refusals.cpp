/*
 * Remembers refused digests with the time of refusal, under a mutex, and makes room only when an
 * addition finds the map full.
 */
#include "facebook/recent_refusals.hpp"

#include <algorithm>
#include <vector>

namespace lumora::server {

void RecentRefusals::add(const std::string& digest, std::int64_t nowMs) {
  const std::lock_guard lock(mutex_);
  if (refusedAt_.size() >= capacity_) {
    // Drop what has expired; if that frees too little, the older half as well.
    std::erase_if(refusedAt_, [&](const auto& e) { return nowMs - e.second >= keepMs_; });
    if (refusedAt_.size() >= capacity_) {
      std::vector<std::int64_t> times;
      for (const auto& [d, t] : refusedAt_)
        times.push_back(t);
      // Finds the middle time without a full sort. For 10, 20, 30 and 40 the cut is 30 and only 40
      // stays; entries that share the cut's time all go.
      auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
      std::nth_element(times.begin(), middle, times.end());
      const std::int64_t cut = *middle;
      std::erase_if(refusedAt_, [cut](const auto& e) { return e.second <= cut; });
    }
  }
  // A repeated refusal restarts the digest's time.
  refusedAt_[digest] = nowMs;
}

bool RecentRefusals::has(const std::string& digest, std::int64_t nowMs) const {
  const std::lock_guard lock(mutex_);
  auto it = refusedAt_.find(digest);
  return it != refusedAt_.end() && nowMs - it->second < keepMs_;
}

}  // namespace lumora::server
