/*
 * Turns a refused database write into a 503 reply and keeps the log informed without flooding it.
 * Failures and later successes meet in a few fields under one mutex, which decide whether a line
 * is due.
 */
#include "endpoints/storage_trouble.hpp"

#include <iostream>

#include "endpoints/replies.hpp"

namespace lumora::server {

namespace {

std::string requests(std::int64_t n, const char* more = "") {
  return std::to_string(n) + " " + more + (n == 1 ? "request" : "requests");
}

}  // namespace

HttpResponse StorageTrouble::refused(const StorageUnavailable& e, std::int64_t nowMs) {
  {
    const std::lock_guard lock(mutex_);
    failing_ = true;
    ++unlogged_;
    // A clock set back also lets a line through, or the log could stay silent for long. After a
    // line at 0 ms, five failures are only counted; a sixth at 10,000 ms logs "6 requests".
    if (!loggedAtMs_ || nowMs - *loggedAtMs_ >= logEveryMs || nowMs < *loggedAtMs_) {
      std::cerr << "lumora-server: " << e.what() << " (" << requests(unlogged_) << " refused)"
                << std::endl;
      loggedAtMs_ = nowMs;
      unlogged_ = 0;
      told_ = true;
    }
  }
  HttpResponse r = jsonReply(
      {{"status", "false"}, {"error", "the server cannot save anything just now; try again later"}},
      503);
  r.headers.emplace_back("Retry-After", "30");
  return r;
}

void StorageTrouble::wrote() {
  if (!failing_.load(std::memory_order_relaxed)) return;
  const std::lock_guard lock(mutex_);
  // Another thread may have told of the recovery between the unlocked look and the lock.
  if (!failing_) return;
  failing_ = false;
  if (!told_) return;  // the log has not told of this failure yet
  std::cerr << "lumora-server: the database takes writes again"
            << (unlogged_ ? " (" + requests(unlogged_, "more ") + " refused)" : "") << std::endl;
  told_ = false;
  unlogged_ = 0;
}

}  // namespace lumora::server
