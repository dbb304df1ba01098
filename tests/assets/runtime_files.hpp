#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Access to the files the asset generator wrote beside the game.
namespace assets_test {

std::filesystem::path runtimePath(const std::string& name);

struct PictureSize {
  int width;
  int height;
};

// The pixel size of a PNG or JPEG, read with SDL_image; nothing when it cannot be read.
std::optional<PictureSize> pictureSize(const std::string& name);

// The picture's alpha at one pixel.
int alphaAt(const std::string& name, int x, int y);

nlohmann::json readJson(const std::string& name);

// The first bytes of a file, for telling formats apart.
std::string leadingBytes(const std::string& name, std::size_t count);

}  // namespace assets_test
