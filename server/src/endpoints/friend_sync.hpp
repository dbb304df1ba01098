#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// Keeps each player's list of Facebook friends: read from the Facebook service on the player's
// first request of a Thai day and stored, so the friend endpoints read only the database. The
// players whose list the database shows read today are remembered for the rest of the day, so
// their other requests skip the look-up.
class FriendSync {
 public:
  // Whether the player's list has not been read yet today.
  bool due(Transaction& tx, const std::string& fbid, std::int64_t today);
  // Stores the list the service gave, without the player and ids that are not Facebook ids.
  void store(Transaction& tx, const std::string& fbid, const std::vector<std::string>& ids,
             std::int64_t today);

 private:
  // Enough for a day's players; past it the set starts again.
  static constexpr std::size_t capacity = 200'000;
  std::mutex mutex_;
  std::int64_t day_ = -1;
  std::unordered_set<std::string> synced_;  // the players seen synced on day_
};

}  // namespace lumora::server
