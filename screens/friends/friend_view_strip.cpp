/*
 * Puts the friends-only form of the run screen's strip into the parent, and removes it again,
 * accepting null.
 */
#include "screens/friends/friend_view_strip.hpp"

namespace lumora::friend_view_strip {

friend_strip::FriendStrip& create(Game& game, engine::Group& parent) {
  return friend_strip::createFriendsOnly(game, parent);
}

void remove(friend_strip::FriendStrip* strip) {
  if (strip) strip->remove();
}

}  // namespace lumora::friend_view_strip
