#include "engine/sdl/picture_files.hpp"

#include <SDL_image.h>

#include "engine/sdl/sdl_handles.hpp"

namespace engine::sdl {

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Color>& pixels, std::string& error) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
    error = "The picture's pixels do not match its size.";
    return false;
  }
  static_assert(sizeof(Color) == 4, "Color must be four bytes, r g b a");
  // Color is laid out r, g, b, a in memory, which SDL calls RGBA32 on every byte order.
  std::vector<Color> copy = pixels;
  const SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) {
    error = "The picture " + path.string() + " could not be written (" + IMG_GetError() + ").";
    return false;
  }
  return true;
}

}  // namespace engine::sdl
