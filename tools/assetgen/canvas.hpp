#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "colour.hpp"
#include "geometry.hpp"
#include "paint.hpp"

namespace lumora::assetgen {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA picture being drawn. Shapes are antialiased by sampling four sub-rows per pixel
// row with exact horizontal coverage, which is plenty for flat-coloured art.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void clear(Rgba c);
  void fill(const Path& path, const Paint& paint);
  void fill(const Path& path, Rgba c) { fill(path, Paint::solid(c)); }
  // Composites another picture (text, a sub-drawing) with its top-left corner at (x, y).
  void draw(const SDL_Surface& src, int x, int y, double opacity = 1.0);
  void draw(const Canvas& src, int x, int y, double opacity = 1.0) {
    draw(*src.surface_, x, y, opacity);
  }
  // Copies pixels unchanged, alpha included; used to pack sheet frames.
  void copy(const Canvas& src, SDL_Rect from, int x, int y);

  Rgba pixel(int x, int y) const;
  void blend(int x, int y, Rgba c, double coverage);
  void setPixel(int x, int y, Rgba c);

  // Writes PNG or JPEG by the file's extension; throws on failure.
  void save(const std::filesystem::path& file) const;

 private:
  std::uint8_t* at(int x, int y) const;

  int width_;
  int height_;
  SurfacePtr surface_;
};

}  // namespace lumora::assetgen
