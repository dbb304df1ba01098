#pragma once

#include "app/game.hpp"
#include "engine/group.hpp"
#include "screens/run/friend_strip.hpp"

namespace lumora::friend_view_strip {

// The friend strip of a friend's run: the run screen's friends' page alone, one screen wide, with
// the same row, thumbnails and invite button; a thumbnail always opens its friend's run. Its
// origin is its bottom-left corner.
friend_strip::FriendStrip& create(Game& game, engine::Group& parent);
// Removes the strip; null does nothing.
void remove(friend_strip::FriendStrip* strip);

}  // namespace lumora::friend_view_strip
