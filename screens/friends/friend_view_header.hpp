#pragma once

#include "app/game.hpp"
#include "engine/group.hpp"
#include "screens/run/run_header.hpp"

namespace lumora::friend_view_header {

// The header of a friend's run: the run screen's header with the player's own water and speed
// beside the province the friend's stretch starts from, and no end province. Nothing updates it,
// so it is not registered for updates.
run_header::RunHeader& create(Game& game, engine::Group& parent);

}  // namespace lumora::friend_view_header
