#pragma once

#include <memory>

#include "app/game.hpp"
#include "engine/launch_options.hpp"
#include "engine/sdl/runner.hpp"

namespace lumora {

// The game as the backend's run loop starts and stops it: the settings from the command line,
// the Facebook service, every screen defined and the title screen first. `game` holds it while
// it runs.
engine::sdl::GameHooks gameHooks(const engine::LaunchOptions& options, std::unique_ptr<Game>& game);

}  // namespace lumora
