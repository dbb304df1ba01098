#include "admin/sign_in_limiter.hpp"

#include <algorithm>

namespace lumora::server {

namespace {

// Past this many pairs, those with nothing in flight and no recent failure are dropped, so that
// guessed names cannot grow the map without end.
constexpr std::size_t kPairsBeforeSweep = 4096;

}  // namespace

std::string SignInLimiter::keyOf(const std::string& name, const std::string& address) {
  // An address never holds a NUL, so no other pair joins to the same key.
  std::string key = address;
  key.push_back('\0');
  return key.append(name);
}

std::int64_t SignInLimiter::delayAfter(int failures) const {
  const int over = failures - limits_.freeTries;
  if (over < 0) return 0;
  std::int64_t delay = limits_.firstDelayMs;
  for (int i = 0; i < over && delay < limits_.longestDelayMs; ++i)
    delay *= 2;
  return std::min(delay, limits_.longestDelayMs);
}

void SignInLimiter::forgetOld(std::int64_t nowMs) {
  if (pairs_.size() < kPairsBeforeSweep) return;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& p = it->second;
    if (p.inFlight == 0 && p.lastFailureMs <= nowMs - limits_.windowMs) {
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<std::int64_t> SignInLimiter::begin(const std::string& name,
                                                 const std::string& address, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  forgetOld(nowMs);
  Pair& p = pairs_[keyOf(name, address)];
  if (p.inFlight == 0 && p.failures > 0 && p.lastFailureMs <= nowMs - limits_.windowMs) {
    p.failures = 0;
  }
  const int counted = p.failures + p.inFlight;
  if (counted >= limits_.freeTries) {
    // Past the free tries, one at a time: the next waits for the last one's outcome.
    if (p.inFlight > 0) return limits_.firstDelayMs;
    const std::int64_t wait = p.lastFailureMs + delayAfter(p.failures) - nowMs;
    if (wait > 0) return wait;
  }
  ++p.inFlight;
  return std::nullopt;
}

bool SignInLimiter::failed(const std::string& name, const std::string& address,
                           std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  Pair& p = pairs_[keyOf(name, address)];
  p.inFlight = std::max(0, p.inFlight - 1);
  ++p.failures;
  p.lastFailureMs = nowMs;
  return p.failures == limits_.freeTries;
}

void SignInLimiter::succeeded(const std::string& name, const std::string& address) {
  std::lock_guard lock(mutex_);
  pairs_.erase(keyOf(name, address));
}

}  // namespace lumora::server
