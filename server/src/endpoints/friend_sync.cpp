#include "endpoints/friend_sync.hpp"

#include "endpoints/params.hpp"
#include "storage/friends.hpp"

namespace lumora::server {

bool FriendSync::due(Transaction& tx, const std::string& fbid, std::int64_t today) {
  return Friends(tx).syncedOn(fbid) != today;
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
