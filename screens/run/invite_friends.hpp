#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.hpp"
#include "engine/lifetime.hpp"

namespace lumora {

// The invite button of a friend strip: log in to Facebook, open the app-request dialog, and
// report the friends it went to with add-invite-friend.php each time the dialog closes. onEnd
// runs once, however it ends: the dialog failed, or the report was answered or failed. Every
// step is dropped once owner has gone.
void inviteFriends(Game& game, engine::Owner owner, std::function<void()> onEnd);

// The recipients' ids in a reply address of the app-request dialog, in their order: the
// values of every pair after the first in the query (the first names the request itself).
std::vector<std::string> invitedIds(std::string_view dialogResult);

}  // namespace lumora
