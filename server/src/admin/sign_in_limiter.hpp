#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace lumora::server {

// Failed sign-ins counted per operator name and per address within a sliding window. Past either
// limit, sign-ins are refused, before any password is checked, until the oldest failure leaves
// the window.
class SignInLimiter {
 public:
  struct Limits {
    int perName = 5;
    int perAddress = 20;
    std::int64_t windowMs = 15 * 60 * 1000;
  };
  SignInLimiter() : SignInLimiter(Limits{}) {}
  explicit SignInLimiter(Limits limits) : limits_(limits) {}

  // How long a sign-in must wait, or nothing when it may go ahead.
  std::optional<std::int64_t> waitMs(const std::string& name, const std::string& address,
                                     std::int64_t nowMs);
  void failed(const std::string& name, const std::string& address, std::int64_t nowMs);
  // A good password clears the name's failures; the address keeps its own.
  void succeeded(const std::string& name);

 private:
  using Failures = std::map<std::string, std::deque<std::int64_t>>;
  std::optional<std::int64_t> waitFor(Failures& failures, const std::string& key, int limit,
                                      std::int64_t nowMs);
  void forgetOld(Failures& failures, std::int64_t nowMs);

  const Limits limits_;
  std::mutex mutex_;
  Failures byName_, byAddress_;
};

}  // namespace lumora::server
