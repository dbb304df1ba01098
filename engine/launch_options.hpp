#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/content_area.hpp"

namespace engine {

// The command line every build of the game understands (see the README's automation section).
struct LaunchOptions {
  bool headless = false;
  bool automation = false;
  std::optional<std::string> host;   // the game server's base address, ends in "/"
  std::optional<std::string> graph;  // the Facebook service's base address, ends in "/"
  std::optional<std::string> fbUser;
  DeviceInfo device;
  std::filesystem::path dataDir;
};

// Reads the command line; on a bad one returns nothing and fills error with a sentence.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv,
                                                std::string& error);

// The per-user folder for downloads when none is given.
std::filesystem::path defaultDataDir();

}  // namespace engine
