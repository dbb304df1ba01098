#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lumora::server {

// A token bucket per player: `burst` requests at once, refilled at `perSecond`. Generous for a
// person tapping through the game, so that only a scripted client meets it and no one client
// takes the writer's time from everyone else. A burst of 0 lets everything through.
class RateLimit {
 public:
  struct Options {
    double burst = 0;
    double perSecond = 0;
  };

  explicit RateLimit(Options options) : options_(options) {}

  // Takes one request from the player's bucket; when it is empty, answers how many whole
  // seconds until it holds one again.
  std::optional<int> take(const std::string& player, std::int64_t nowMs);

 private:
  struct Bucket {
    double tokens = 0;
    std::int64_t atMs = 0;
  };
  // Forgets the buckets that have filled up again, which cost nothing to make anew.
  void forgetFull(std::int64_t nowMs);

  static constexpr std::size_t forgetPast = 100'000;

  Options options_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace lumora::server
