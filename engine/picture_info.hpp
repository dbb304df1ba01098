#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "engine/geometry.hpp"

namespace engine {

// Reads a picture's pixel size from its header (PNG, JPEG, GIF, BMP), by content, not by name.
std::optional<Size> readPictureSize(const std::filesystem::path& file);

// Pixel sizes of the game's own pictures, each file read once.
class PictureSizes {
 public:
  Size of(const std::filesystem::path& file);
  void forget(const std::filesystem::path& file) { cache_.erase(file); }

 private:
  std::map<std::filesystem::path, Size> cache_;
};

}  // namespace engine
