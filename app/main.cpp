// The game app: the SDL backend runs the engine; the game defines its screens and starts at
// the title screen.
#include <iostream>
#include <memory>

#include "app/game.hpp"
#include "app/graph_facebook.hpp"
#include "engine/sdl/runner.hpp"
#include "screens/registry.hpp"

int main(int argc, char** argv) {
  std::string error;
  const auto options = engine::parseLaunchOptions(argc, argv, error);
  if (!options) {
    std::cerr << "lumora: " << error << "\n"
              << "Try lumora --help.\n";
    return 2;
  }
  if (options->help) {
    const lumora::Settings defaults;
    std::cout << engine::launchUsage("lumora", {.host = defaults.HOST, .graph = defaults.graph});
    return 0;
  }
  // Stays null until start runs, since the game needs the engine. The hooks hold it by reference,
  // so it must outlive the run call below.
  std::unique_ptr<lumora::Game> game;
  engine::sdl::GameHooks hooks;
  hooks.start = [&](engine::Engine& engine) {
    auto settings = lumora::Settings::from(*options);
    // The graph address and user are copied here, before the next statement moves settings into
    // the game.
    auto facebook =
        std::make_unique<lumora::GraphFacebook>(engine.http(), settings.graph, settings.fbUser);
    game = std::make_unique<lumora::Game>(engine, std::move(settings), std::move(facebook));
    // Screens are defined before gotoScreen asks for "home" by name.
    lumora::defineScreens(*game);
    engine.composer().onUnknownScreen = [](const std::string& name) {
      std::cerr << "lumora: no screen is named " << name << "\n";
    };
    engine.composer().gotoScreen("home");
  };
  hooks.state = [&] { return game ? game->state() : nlohmann::json::object(); };
  hooks.stop = [&] {
    // The engine is shut down while the game still exists, and only then is the game destroyed.
    // Without a started game both steps do nothing.
    if (game) game->engine.shutdown();
    game.reset();
  };
  return engine::sdl::run(*options, std::move(hooks));
}
