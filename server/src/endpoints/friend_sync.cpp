#include "endpoints/friend_sync.hpp"

#include "endpoints/params.hpp"
#include "storage/friends.hpp"

namespace lumora::server {

void FriendSync::refresh(Transaction& tx, const std::string& token, const std::string& fbid,
                         std::int64_t today) {
  Friends friends(tx);
  if (friends.syncedOn(fbid) == today) return;
  tx.requireWrite();
  auto ids = facebook_.friendsOf(tx, token, fbid);
  if (!ids) return;  // the service could not be asked: keep yesterday's list
  std::vector<std::string> kept;
  for (const std::string& id : *ids) {
    if (id != fbid && isFacebookId(id)) kept.push_back(id);
  }
  friends.replace(fbid, kept, today);
}

}  // namespace lumora::server
