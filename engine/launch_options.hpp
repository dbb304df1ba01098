#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content_area.hpp"

namespace engine {

// The command line every build of the game understands (docs/automation.md).
struct LaunchOptions {
  bool help = false;  // print the usage and do nothing else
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

// The program's own defaults for the addresses it talks to, as its usage shows them.
struct UsageDefaults {
  std::string host = "none";
  std::string graph = "none";
};

// What --help prints, for the program named.
std::string launchUsage(std::string_view program, const UsageDefaults& defaults = {});

// The per-user folder for downloads when none is given.
std::filesystem::path defaultDataDir();

}  // namespace engine
