#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine::sdl {

// Writes RGBA pixels, row by row from the top left, as a PNG file.
bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Color>& pixels, std::string& error);

}  // namespace engine::sdl
