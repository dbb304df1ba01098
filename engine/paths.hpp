#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/folders.hpp"

namespace engine {

// A file name made from ids that a server sent may name only a file inside its folder.
bool isSafeFileName(std::string_view name);

// Where the game's own files and the downloaded ones live.
class Paths {
 public:
  Paths(std::filesystem::path resourceDir, std::filesystem::path dataDir)
      : resourceDir_(std::move(resourceDir)), dataDir_(std::move(dataDir)) {}

  const std::filesystem::path& resourceDir() const { return resourceDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path folder(Folder folder) const;
  // The full path of a file; resource names may hold sub-folders ("assets/bg/07.png"). A data
  // folder's name that isSafeFileName refuses gives an empty path.
  std::filesystem::path file(Folder folder, const std::string& name) const;

 private:
  std::filesystem::path resourceDir_;
  std::filesystem::path dataDir_;
};

}  // namespace engine
