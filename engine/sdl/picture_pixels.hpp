#pragma once

#include <string>

#include "engine/sdl/sdl_handles.hpp"

namespace engine::sdl {

// The pixels of one picture file in ARGB8888, and whether none of them lets anything show
// through. pixels is null when the file is missing or unreadable.
struct DecodedPicture {
  SurfacePtr pixels;
  bool opaque = false;
  std::string error;  // why there are no pixels
};

// Reads and converts one picture file; safe on any thread.
DecodedPicture decodePictureFile(const std::string& file);

}  // namespace engine::sdl
