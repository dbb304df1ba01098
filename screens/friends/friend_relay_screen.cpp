/*
 * Passes straight on to viewFriend whenever it is shown.
 */
#include "screens/friends/friend_relay_screen.hpp"

namespace lumora {

void FriendRelayScreen::show() {
  game_.engine.composer().gotoScreen("viewFriend");
}

}  // namespace lumora
