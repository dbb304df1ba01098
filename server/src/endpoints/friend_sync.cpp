#include "endpoints/friend_sync.hpp"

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
  const std::lock_guard lock(mutex_);
  if (day_ != today || synced_.size() >= capacity) {
    synced_.clear();
    day_ = today;
  }
  synced_.insert(key);
  return false;
}

void FriendSync::store(Transaction& tx, const std::string& fbid,
                       const std::vector<std::string>& ids, std::int64_t today) {
  std::vector<std::string> kept;
  for (const std::string& id : ids) {
    if (id != fbid && isFacebookId(id)) kept.push_back(id);
  }
  Friends(tx).replace(fbid, kept, today);
}

}  // namespace lumora::server
