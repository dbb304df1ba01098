#pragma once

#include "engine/geometry.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace engine::sdl {

// Plain shapes in device pixels, blended, for what the engine draws without pictures.
void fillRect(SDL_Renderer* r, const SDL_FRect& rect, Color color);
// A frame of `width` pixels just inside the rectangle.
void strokeRect(SDL_Renderer* r, const SDL_FRect& rect, float width, Color color);
void fillRoundedRect(SDL_Renderer* r, const SDL_FRect& rect, float radius, Color color);
void fillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, Color color);

}  // namespace engine::sdl
