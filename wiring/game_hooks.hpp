#pragma once

#include <memory>

#include "app/game.hpp"
#include "app/settings.hpp"
#include "engine/sdl/runner.hpp"

namespace lumora {

// The game as the backend's run loop starts and stops it: the settings (as the command line left
// them), the Facebook service, every screen defined and the title screen first. `game` holds it
// while it runs.
engine::sdl::GameHooks gameHooks(Settings settings, std::unique_ptr<Game>& game);

}  // namespace lumora
