#include "endpoints/storage_trouble.hpp"

#include <iostream>

#include "endpoints/replies.hpp"

namespace lumora::server {

HttpResponse StorageTrouble::refused(const StorageUnavailable& e, std::int64_t nowMs) {
  {
    const std::lock_guard lock(mutex_);
    ++unlogged_;
    if (!failing_ || nowMs - loggedAtMs_ >= logEveryMs || nowMs < loggedAtMs_) {
      std::cerr << "lumora-server: " << e.what() << " (" << unlogged_
                << (unlogged_ == 1 ? " request" : " requests") << " refused)" << std::endl;
      failing_ = true;
      loggedAtMs_ = nowMs;
      unlogged_ = 0;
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
  if (!failing_) return;
  std::cerr << "lumora-server: the database takes writes again"
            << (unlogged_ ? " (" + std::to_string(unlogged_) + " more requests were refused)" : "")
            << std::endl;
  failing_ = false;
  unlogged_ = 0;
}

}  // namespace lumora::server
