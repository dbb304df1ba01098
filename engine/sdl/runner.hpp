#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/launch_options.hpp"

namespace engine::sdl {

// What the game plugs into the backend's run loop.
struct GameHooks {
  // Called once the engine exists: build the game's state, define its screens, go to the first.
  std::function<void(Engine&)> start;
  // Extra fields of the automation driver's "state" reply (appData, sound, opened...).
  std::function<nlohmann::json()> state;
  // Called before the engine goes down, so the game can let go of it first.
  std::function<void()> stop;
  // Called after each frame a window has shown; false closes the window. Benchmarks time the
  // first frames by it.
  std::function<bool()> shown;
};

// Opens a window (or none with --headless), plays until the window closes or, with
// --automation, serves the automation driver on standard input. Returns the exit status.
int run(const LaunchOptions& options, GameHooks hooks);

}  // namespace engine::sdl
