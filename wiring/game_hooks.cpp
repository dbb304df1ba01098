/*
 * Builds callbacks that share the caller's `game` by reference, so that pointer must outlive them:
 * start fills it, stop empties it.
 */
#include "wiring/game_hooks.hpp"

#include <iostream>

#include "app/graph_facebook.hpp"
#include "screens/registry.hpp"

namespace lumora {

engine::sdl::GameHooks gameHooks(Settings settings, std::unique_ptr<Game>& game) {
  engine::sdl::GameHooks hooks;
  hooks.start = [settings = std::move(settings), &game](engine::Engine& engine) mutable {
    // Copy what the service needs from the settings first: the next line moves them away, so start
    // serves one run.
    auto facebook = std::make_unique<GraphFacebook>(engine.http(), settings.graph, settings.fbUser);
    game = std::make_unique<Game>(engine, std::move(settings), std::move(facebook));
    defineScreens(*game);
    engine.composer().onUnknownScreen = [](const std::string& name) {
      std::cerr << "lumora: no screen is named " << name << "\n";
    };
    engine.composer().gotoScreen("home");
  };
  // Gives an empty object before start and after stop.
  hooks.state = [&game] { return game ? game->state() : nlohmann::json::object(); };
  hooks.stop = [&game] {
    // The engine is reached through the game, so shutdown precedes the reset.
    if (game) game->engine.shutdown();
    game.reset();
  };
  return hooks;
}

}  // namespace lumora
