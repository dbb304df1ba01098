#pragma once

#include <cstdint>
#include <string>

#include "facebook/facebook_service.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// Keeps each player's list of Facebook friends: read from the Facebook service on the player's
// first request of a Thai day and stored, so the friend endpoints read only the database.
class FriendSync {
 public:
  explicit FriendSync(FacebookService& facebook) : facebook_(facebook) {}

  void refresh(Transaction& tx, const std::string& token, const std::string& fbid,
               std::int64_t today);

 private:
  FacebookService& facebook_;
};

}  // namespace lumora::server
