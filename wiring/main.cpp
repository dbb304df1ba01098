// The game app: the SDL backend runs the engine; the game defines its screens and starts at
// the title screen.
#include <iostream>
#include <memory>

#include "wiring/game_hooks.hpp"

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
  std::unique_ptr<lumora::Game> game;
  return engine::sdl::run(*options, lumora::gameHooks(*options, game));
}
