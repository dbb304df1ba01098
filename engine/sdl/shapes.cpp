/*
 * Draws filled and outlined shapes straight through the SDL renderer. Rectangles end in fillRect,
 * which changes the renderer's blend mode and draw colour and leaves them changed. Rounded
 * rectangles and circles become a ring of points, which fillFan joins to the centre as triangles
 * and sends in one SDL_RenderGeometry call.
 */
#include "engine/sdl/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265f;

SDL_Vertex vertex(float x, float y, Color c) {
  return {{x, y}, {c.r, c.g, c.b, c.a}, {0, 0}};
}

// A convex outline filled as a fan around its centre.
void fillFan(SDL_Renderer* r, SDL_FPoint centre, const std::vector<SDL_FPoint>& outline,
             Color color) {
  if (outline.size() < 3) return;
  std::vector<SDL_Vertex> v;
  v.reserve(outline.size() * 3);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const SDL_FPoint& a = outline[i];
    // The modulo closes the ring: with 32 points, the last triangle joins point 31 to point 0.
    const SDL_FPoint& b = outline[(i + 1) % outline.size()];
    v.push_back(vertex(centre.x, centre.y, color));
    v.push_back(vertex(a.x, a.y, color));
    v.push_back(vertex(b.x, b.y, color));
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// The truncated radius, held between 6 and 48: 3.7 gives 6, 20 gives 20 and 100 gives 48.
int segmentsFor(float radius) {
  return std::clamp(static_cast<int>(radius), 6, 48);
}

}  // namespace

void fillRect(SDL_Renderer* r, const SDL_FRect& rect, Color c) {
  if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r, &rect);
}

void strokeRect(SDL_Renderer* r, const SDL_FRect& rect, float width, Color c) {
  // Capped at half the shorter side, so opposite strips cannot overlap: a 10 x 4 rectangle with
  // width 3 gets strips 2 thick.
  const float w = std::min({width, rect.w / 2, rect.h / 2});
  if (w <= 0) return;
  fillRect(r, {rect.x, rect.y, rect.w, w}, c);
  fillRect(r, {rect.x, rect.y + rect.h - w, rect.w, w}, c);
  // The sides leave out the corners, which a translucent colour would otherwise blend twice.
  fillRect(r, {rect.x, rect.y + w, w, rect.h - 2 * w}, c);
  fillRect(r, {rect.x + rect.w - w, rect.y + w, w, rect.h - 2 * w}, c);
}

void fillRoundedRect(SDL_Renderer* r, const SDL_FRect& rect, float radius, Color c) {
  radius = std::min({radius, rect.w / 2, rect.h / 2});
  if (radius < 1) {
    fillRect(r, rect, c);
    return;
  }
  // Steps per corner: radius 20 gives 20 / 4 + 2 = 7, so 8 points a corner and 32 in all.
  const int n = segmentsFor(radius) / 4 + 2;
  std::vector<SDL_FPoint> outline;
  // Corners clockwise from the top right, each a quarter circle.
  const SDL_FPoint centres[] = {{rect.x + rect.w - radius, rect.y + radius},
                                {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                {rect.x + radius, rect.y + rect.h - radius},
                                {rect.x + radius, rect.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= n; ++i) {
      // With y growing downward, corner 0 runs from -90 to 0 degrees, from the top edge to the
      // right one.
      const float angle = kPi / 2 * (static_cast<float>(corner) - 1 + static_cast<float>(i) / n);
      outline.push_back({centres[corner].x + radius * std::cos(angle),
                         centres[corner].y + radius * std::sin(angle)});
    }
  }
  fillFan(r, {rect.x + rect.w / 2, rect.y + rect.h / 2}, outline, c);
}

void fillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, Color c) {
  if (radius <= 0) return;
  const int n = segmentsFor(radius) * 2;
  std::vector<SDL_FPoint> outline;
  for (int i = 0; i < n; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / n;
    outline.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  fillFan(r, centre, outline, c);
}

}  // namespace engine::sdl
