/*
 * Turns a load-all-friend.php reply into a FriendPage, or nothing when the reply lacks its list or
 * page count.
 */
#include "panels/run/select_friends_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::select_friends {

std::optional<FriendPage> decodeFriendPage(const nlohmann::json& reply) {
  const auto thumb = reply.find("thumb");
  const auto pageall = wholeAt(reply, "pageall");
  if (thumb == reply.end() || !thumb->is_array() || !pageall) return {};
  FriendPage page{{}, *pageall};
  for (const nlohmann::json& entry : *thumb) {
    // Only accepted entries count towards the limit: with sixteen sent and one lacking an id, the
    // other fifteen all get places.
    if (page.friends.size() == kPlaces) break;
    if (!entry.is_object()) continue;
    const auto friendid = textAt(entry, "friendid");
    if (!friendid || friendid->empty()) continue;
    page.friends.push_back({*friendid, textAt(entry, "name").value_or("")});
  }
  return page;
}

}  // namespace lumora::select_friends
