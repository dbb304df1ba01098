// The game app: the SDL backend runs the engine; the game defines its screens and starts at
// the title screen.
#include <iostream>
#include <memory>

#include "app/settings.hpp"
#include "engine/launch_options.hpp"
#include "wiring/game_hooks.hpp"

int main(int argc, char** argv) {
  lumora::Settings settings;
  engine::CommandLine line("lumora");
  lumora::addSettingOptions(line.cli(), settings);
  std::string text;
  switch (line.parse(argc, argv, text)) {
    case engine::CommandLine::Outcome::Help:
      std::cout << text;
      return 0;
    case engine::CommandLine::Outcome::Refused:
      std::cerr << "lumora: " << text << "\n"
                << "Try lumora --help.\n";
      return 2;
    case engine::CommandLine::Outcome::Run:
      break;
  }
  std::unique_ptr<lumora::Game> game;
  return engine::sdl::run(line.options(), lumora::gameHooks(std::move(settings), game));
}
