#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "http/http_types.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// Answers the requests the database cannot take (a full disk, a read-only file) and tells the
// log: the first failure at once, then how many more every ten seconds while it lasts, so a
// failing disk is not filled further with the same line; and once a write goes through again.
class StorageTrouble {
 public:
  static constexpr std::int64_t logEveryMs = 10'000;

  // The reply for a request the database refused: 503, to be tried again later.
  HttpResponse refused(const StorageUnavailable& e, std::int64_t nowMs);
  // A write went through; cheap while nothing failed.
  void wrote();

 private:
  std::mutex mutex_;
  std::atomic<bool> failing_{false};
  std::int64_t loggedAtMs_ = 0;
  std::int64_t unlogged_ = 0;  // failures since the last line
};

}  // namespace lumora::server
