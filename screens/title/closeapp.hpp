#pragma once

#include "app/game.hpp"
#include "engine/group.hpp"

namespace lumora::closeapp {

// The closed-campaign panel: one full-screen picture and no buttons. Once shown it stays, and
// the title screen beneath it keeps its buttons disabled.
engine::Group& create(Game& game, engine::Group& parent);

}  // namespace lumora::closeapp
