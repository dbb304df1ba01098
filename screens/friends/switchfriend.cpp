/*
 * Redirects to viewFriend as soon as the screen is entered.
 */
#include "screens/friends/switchfriend.hpp"

namespace lumora {

void Switchfriend::enter() {
  game_.engine.composer().gotoScreen("viewFriend");
}

}  // namespace lumora
