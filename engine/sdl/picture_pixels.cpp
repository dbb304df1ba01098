/*
 * Loads an image file, converts it to ARGB8888 and then scans its alpha, in that order because the
 * scan reads each pixel as one 32-bit word.
 */
#include "engine/sdl/picture_pixels.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {

bool fullyOpaque(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    // Rows are stepped by pitch, in bytes, since SDL may pad a row.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & s.format->Amask) != s.format->Amask) return false;
    }
  }
  return true;
}

}  // namespace

DecodedPicture decodePictureFile(const std::string& file) {
  DecodedPicture out;
  const SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw) {
    out.error = IMG_GetError();
    return out;
  }
  out.pixels.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (out.pixels) {
    out.opaque = fullyOpaque(*out.pixels);
  } else {
    out.error = SDL_GetError();
  }
  return out;
}

}  // namespace engine::sdl
