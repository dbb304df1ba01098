#include "screens/friends/friend_view_strip.hpp"

namespace lumora::staus_bar_friend {

staus_bar::StatusBar& create(Game& game, engine::Group& parent) {
  return staus_bar::createFriendsOnly(game, parent);
}

void remove(staus_bar::StatusBar* strip) {
  if (strip) strip->remove();
}

}  // namespace lumora::staus_bar_friend
