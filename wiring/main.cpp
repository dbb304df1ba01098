// The game app: the SDL backend runs the engine; the game defines its screens and starts at
// the title screen.
#include <memory>

#include "app/settings.hpp"
#include "engine/launch_options.hpp"
#include "wiring/game_hooks.hpp"

int main(int argc, char** argv) {
  lumora::Settings settings;
  engine::CommandLine line("lumora");
  lumora::addSettingOptions(line.cli(), settings);
  if (const auto status = line.parseOrStop(argc, argv)) return *status;
  std::unique_ptr<lumora::Game> game;
  return engine::sdl::run(line.options(), lumora::gameHooks(std::move(settings), game));
}
