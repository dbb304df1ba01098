#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content_area.hpp"

namespace CLI {
class App;
}

namespace engine {

// The engine's part of the command line every build of the game understands
// (docs/automation.md): how it runs, the device it acts as, where its files go.
struct LaunchOptions {
  bool headless = false;
  bool automation = false;
  DeviceInfo device;
  std::filesystem::path dataDir;
};

// A program's command line: the engine's options, and those the program adds to `cli()` before
// parsing. --help is printed from the same table.
class CommandLine {
 public:
  explicit CommandLine(const std::string& program);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  CLI::App& cli() { return *cli_; }
  const LaunchOptions& options() const { return options_; }

  enum class Outcome { Run, Help, Refused };
  // Reads the command line. For Help, `text` is the usage to print; for Refused, the sentence
  // that says what is wrong.
  Outcome parse(int argc, const char* const* argv, std::string& text);
  // The same for a program's main: prints the usage for --help (status 0) or the fault and a
  // hint (status 2) and answers the status to end with; nothing when the program is to run.
  std::optional<int> parseOrStop(int argc, const char* const* argv);

 private:
  std::unique_ptr<CLI::App> cli_;
  LaunchOptions options_;
};

// The per-user folder for downloads when none is given.
std::filesystem::path defaultDataDir();

}  // namespace engine
