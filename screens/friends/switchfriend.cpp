/*
 * Sends the player on to viewFriend the moment it is shown.
 */
#include "screens/friends/switchfriend.hpp"

namespace lumora {

void Switchfriend::show() {
  game_.engine.composer().gotoScreen("viewFriend");
}

}  // namespace lumora
