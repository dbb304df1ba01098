#include "facebook/local_facebook.hpp"

#include "facebook/stand_in.hpp"

namespace lumora::server {

std::optional<std::string> LocalFacebook::userForToken(Transaction& tx, const std::string& token,
                                                       std::int64_t nowMs) {
  return StandIn::userForToken(tx, token, nowMs);
}

std::optional<std::vector<std::string>> LocalFacebook::friendsOf(Transaction& tx,
                                                                 const std::string&,
                                                                 const std::string& userId) {
  std::vector<std::string> out;
  for (const Row& r : tx.query(
           "SELECT friend_id FROM fb_friendships WHERE user_id = ? ORDER BY friend_id", {userId})) {
    out.push_back(r.text(0));
  }
  return out;
}

}  // namespace lumora::server
