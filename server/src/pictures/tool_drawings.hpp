#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/content.hpp"

namespace lumora::server {

// The asset generator's drawings of the tools, which the game's shop and bag draw from its own
// files: the server serves the same file for a tool's `pic`, so that a tool looks the same on
// every screen.
class ToolDrawings {
 public:
  // The folder of the drawings ("assets/obj" beside the game's programs); empty for none.
  explicit ToolDrawings(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The generator's "assets/obj" beside this executable, where the build puts it.
  static std::filesystem::path besideExecutable();

  // The file the bag draws for the tool: its id and kind below 16 ("3_1.png"), two digits from
  // 16 on ("16.png").
  static std::string fileName(const Tool& tool);

  // The drawing's PNG bytes, or nothing when the folder lacks it.
  std::optional<std::string> read(const Tool& tool) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace lumora::server
