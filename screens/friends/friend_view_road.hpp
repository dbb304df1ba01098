#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "screens/run/road.hpp"

namespace lumora::friend_view_road {

// The road of a friend's run: the run screen's road, always at the slowest pace whatever the
// player's own speed.
road::Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                     const std::string& sheet, int frameCount);
// Removes a road; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::friend_view_road
