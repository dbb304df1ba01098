#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// Keeps each player's list of Facebook friends: read from the Facebook service on the player's
// first request of a Thai day and stored, so the friend endpoints read only the database.
class FriendSync {
 public:
  // Whether the player's list has not been read yet today.
  bool due(Transaction& tx, const std::string& fbid, std::int64_t today);
  // Stores the list the service gave, without the player and ids that are not Facebook ids.
  void store(Transaction& tx, const std::string& fbid, const std::vector<std::string>& ids,
             std::int64_t today);
};

}  // namespace lumora::server
