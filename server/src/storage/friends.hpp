#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// A friend who plays, as the friend strip lists them.
struct FriendThumb {
  std::string fbid;
  std::string name;  // the first name, or the full name when there is none
  bool waterSentToday = false;
};

// A friend who plays and has picked a runner.
struct FriendRunner {
  std::string fbid;
  int chaid = 0;
};

// Each player's Facebook friends as last read from the Facebook service, and the water sent to
// them. Lists of friends hold only those who play, in the order they joined the game.
class Friends {
 public:
  explicit Friends(Transaction& tx) : tx_(tx) {}

  // The Thai day the list was last read, if ever.
  std::optional<std::int64_t> syncedOn(const std::string& fbid);
  void replace(const std::string& fbid, const std::vector<std::string>& friendIds,
               std::int64_t day);
  // The ids of the list as last stored, in the order of the ids.
  std::vector<std::string> ids(const std::string& fbid);

  std::int64_t playingCount(const std::string& fbid);
  std::vector<FriendThumb> thumbs(const std::string& fbid, std::int64_t today, std::int64_t limit);
  std::vector<FriendRunner> runners(const std::string& fbid);
  // One page of the friends who play, `limit` from the `offset`th on.
  std::vector<FriendThumb> page(const std::string& fbid, std::int64_t offset, std::int64_t limit);
  // Whether `friendId` is on the player's friend list as last read, playing or not.
  bool facebookFriend(const std::string& fbid, const std::string& friendId);
  // Whether `friendId` is one of the player's friends who play.
  bool playingFriend(const std::string& fbid, const std::string& friendId);
  // Records water sent to a friend on a Thai day; false when some was sent that day already.
  bool recordWaterSent(const std::string& fbid, const std::string& friendId, std::int64_t day);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
