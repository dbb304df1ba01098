/*
 * Works out refills only when asked: a bucket keeps its tokens and the time they were counted, and
 * refilled adds what has come in since. Both take and forgetFull use it, under the lock that take
 * holds.
 */
#include "endpoints/rate_limit.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::server {

namespace {

double refilled(const RateLimit::Options& o, double tokens, std::int64_t fromMs,
                std::int64_t toMs) {
  // A clock that steps back counts as no time passed.
  const double seconds = static_cast<double>(std::max<std::int64_t>(0, toMs - fromMs)) / 1000.0;
  return std::min(o.burst, tokens + seconds * o.perSecond);
}

}  // namespace

std::optional<int> RateLimit::take(const std::string& player, std::int64_t nowMs) {
  if (options_.burst <= 0) return std::nullopt;
  std::lock_guard lock(mutex_);
  // Swept before the lookup, since erasing later could remove the bucket in use.
  if (buckets_.size() >= forgetPast) forgetFull(nowMs);
  auto [it, made] = buckets_.try_emplace(player, Bucket{options_.burst, nowMs});
  Bucket& bucket = it->second;
  if (!made) {
    bucket.tokens = refilled(options_, bucket.tokens, bucket.atMs, nowMs);
    bucket.atMs = std::max(bucket.atMs, nowMs);
  }
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return std::nullopt;
  }
  if (options_.perSecond <= 0) return 60;
  // With 0.25 tokens and 0.1 per second, 0.75 / 0.1 = 7.5, rounded up to 8 seconds.
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / options_.perSecond)));
}

void RateLimit::forgetFull(std::int64_t nowMs) {
  std::erase_if(buckets_, [&](const auto& entry) {
    return refilled(options_, entry.second.tokens, entry.second.atMs, nowMs) >= options_.burst;
  });
}

}  // namespace lumora::server
