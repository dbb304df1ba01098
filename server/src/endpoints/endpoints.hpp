#pragma once

#include "endpoints/game_api.hpp"

namespace lumora::server {

// Each group of endpoints adds itself to the API.
void addMemberEndpoints(GameApi& api);  // check-member.php, load-myrank.php
void addFriendEndpoints(GameApi& api);  // load-thumb.php, add-invite-friend.php
void addRunEndpoints(GameApi& api);     // the run screen's nine

}  // namespace lumora::server
