#include "endpoints/friend_sync.hpp"

#include <algorithm>

#include "endpoints/params.hpp"
#include "storage/friends.hpp"

namespace lumora::server {

bool FriendSync::due(Transaction& tx, const std::string& fbid, std::int64_t today) {
  const std::size_t key = std::hash<std::string>{}(fbid);
  {
    const std::lock_guard lock(mutex_);
    if (day_ == today && synced_.count(key)) return false;
  }
  // Only what the database shows committed is remembered: a list stored by a request that then
  // failed is not.
  if (Friends(tx).syncedOn(fbid) != today) return true;
  remember(key, today);
  return false;
}

void FriendSync::remember(std::size_t key, std::int64_t today) {
  const std::lock_guard lock(mutex_);
  if (day_ != today || synced_.size() >= capacity) {
    synced_.clear();
    day_ = today;
  }
  synced_.insert(key);
}

namespace {

// The ids a list keeps: Facebook ids other than the player's own, each once, in order.
std::vector<std::string> keptIds(const std::string& fbid, const std::vector<std::string>& ids) {
  std::vector<std::string> kept;
  for (const std::string& id : ids) {
    if (id != fbid && isFacebookId(id)) kept.push_back(id);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

}  // namespace

void FriendSync::store(Transaction& tx, const std::string& fbid,
                       const std::vector<std::string>& ids, std::int64_t today) {
  Friends(tx).replace(fbid, keptIds(fbid, ids), today);
}

bool FriendSync::unchanged(Transaction& tx, const std::string& fbid,
                           const std::vector<std::string>& ids, std::int64_t today) {
  // A list never stored is a change, even an empty one: its day must be kept.
  if (!Friends(tx).syncedOn(fbid)) return false;
  if (Friends(tx).ids(fbid) != keptIds(fbid, ids)) return false;
  remember(std::hash<std::string>{}(fbid), today);
  return true;
}

}  // namespace lumora::server
