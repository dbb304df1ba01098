#pragma once

#include "engine/node.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace engine::sdl {

// A copy of `picture` (ARGB8888) whose alpha is multiplied by the mask's coverage (luminance
// times alpha: white shows, black or transparent hides). The picture fills an object of `size`
// units; the mask lies centred on it, shifted and scaled as `mask` says, at its own size in
// units (its pixels over maskDensity). Outside the mask nothing shows.
SurfacePtr composeMask(const SDL_Surface& picture, const SDL_Surface& maskPixels, float maskDensity,
                       const Mask& mask, Size size);

}  // namespace engine::sdl
