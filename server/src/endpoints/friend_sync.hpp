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
  // Whether the list the service gave is the one stored already. Then nothing needs writing:
  // the player is remembered as synced for the rest of the day (once more from the service
  // after a restart, which costs a read and changes nothing).
  bool unchanged(Transaction& tx, const std::string& fbid, const std::vector<std::string>& ids,
                 std::int64_t today);

 private:
  // Enough for a day's players; past it the set starts again.
  static constexpr std::size_t capacity = 200'000;
  std::mutex mutex_;
  std::int64_t day_ = -1;
  // The players seen synced on day_, by a 64-bit hash of their id, which takes half the memory
  // of the ids; a collision would only leave one player yesterday's list for the day.
  std::unordered_set<std::size_t> synced_;

  void remember(std::size_t key, std::int64_t today);
};

}  // namespace lumora::server
