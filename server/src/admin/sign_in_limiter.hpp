#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace lumora::server {

// Failed sign-ins counted per pair of operator name and address. A pair has a few free tries;
// after them each further try waits a delay that doubles with every failure, up to a longest
// one. Failures under one name never slow another name down, so made-up names from a shared
// address (a TLS proxy's) cannot lock a real operator out. A try is counted when it starts, so
// parallel tries cannot slip past the count while their passwords are being checked.
class SignInLimiter {
 public:
  struct Limits {
    int freeTries = 5;
    std::int64_t firstDelayMs = 1000;
    std::int64_t longestDelayMs = 15 * 60 * 1000;
    // A pair's failures are forgotten this long after its last one.
    std::int64_t windowMs = 15 * 60 * 1000;
  };
  SignInLimiter() : SignInLimiter(Limits{}) {}
  explicit SignInLimiter(Limits limits) : limits_(limits) {}

  // Starts a try: nothing when it may go ahead (and it is then counted until `failed` or
  // `succeeded`), or how long to wait.
  std::optional<std::int64_t> begin(const std::string& name, const std::string& address,
                                    std::int64_t nowMs);
  // Answers true when this failure used the pair's last free try, so that its next try waits.
  bool failed(const std::string& name, const std::string& address, std::int64_t nowMs);
  void succeeded(const std::string& name, const std::string& address);

 private:
  struct Pair {
    int failures = 0;
    int inFlight = 0;
    std::int64_t lastFailureMs = 0;
  };
  static std::string keyOf(const std::string& name, const std::string& address);
  std::int64_t delayAfter(int failures) const;
  void forgetOld(std::int64_t nowMs);

  const Limits limits_;
  std::mutex mutex_;
  std::map<std::string, Pair> pairs_;
};

}  // namespace lumora::server
