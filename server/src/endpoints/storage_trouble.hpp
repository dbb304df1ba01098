#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "http/http_types.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// Answers the requests the database cannot take (a full disk, a read-only file) and tells the
// log: a failure at most every ten seconds, with how many requests were refused since, so that
// a failing disk is not filled further with the same line; and once a write goes through
// after a failure it told of. A nearly full disk may fail and succeed by turns: the log still
// gets at most two lines every ten seconds.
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
  std::optional<std::int64_t> loggedAtMs_;  // the last failure told of
  std::int64_t unlogged_ = 0;               // failures since the last line
  bool told_ = false;                       // the log tells of a failure not yet over
};

}  // namespace lumora::server
