#include "admin/sign_in_limiter.hpp"

namespace lumora::server {

namespace {

// Past this many keys, those with no failure left in the window are dropped, so that guessed
// names cannot grow the maps without end.
constexpr std::size_t kKeysBeforeSweep = 4096;

}  // namespace

std::optional<std::int64_t> SignInLimiter::waitFor(Failures& failures, const std::string& key,
                                                   int limit, std::int64_t nowMs) {
  auto it = failures.find(key);
  if (it == failures.end()) return std::nullopt;
  auto& times = it->second;
  while (!times.empty() && times.front() <= nowMs - limits_.windowMs)
    times.pop_front();
  if (static_cast<int>(times.size()) < limit) return std::nullopt;
  // The oldest failure that must leave the window before one more try is allowed.
  return times[times.size() - static_cast<std::size_t>(limit)] + limits_.windowMs - nowMs;
}

std::optional<std::int64_t> SignInLimiter::waitMs(const std::string& name,
                                                  const std::string& address, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  const auto a = waitFor(byName_, name, limits_.perName, nowMs);
  const auto b = waitFor(byAddress_, address, limits_.perAddress, nowMs);
  if (a && b) return std::max(*a, *b);
  return a ? a : b;
}

void SignInLimiter::forgetOld(Failures& failures, std::int64_t nowMs) {
  if (failures.size() < kKeysBeforeSweep) return;
  for (auto it = failures.begin(); it != failures.end();) {
    if (it->second.empty() || it->second.back() <= nowMs - limits_.windowMs) {
      it = failures.erase(it);
    } else {
      ++it;
    }
  }
}

void SignInLimiter::failed(const std::string& name, const std::string& address,
                           std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  forgetOld(byName_, nowMs);
  forgetOld(byAddress_, nowMs);
  byName_[name].push_back(nowMs);
  byAddress_[address].push_back(nowMs);
}

void SignInLimiter::succeeded(const std::string& name) {
  std::lock_guard lock(mutex_);
  byName_.erase(name);
}

}  // namespace lumora::server
