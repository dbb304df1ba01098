/*
 * Rasterises vector paths and composites pictures onto an RGBA surface, then writes the result to
 * disk. A fill turns the path's edges into coverage per pixel, asks the paint for a colour there
 * and hands both to blend, which draw also uses for surfaces. Colours stay unpremultiplied
 * throughout, so blend has to divide by the resulting alpha. Bounds are checked in blend and for
 * the target in copy, whereas pixel and setPixel rely on the caller to pass coordinates inside the
 * picture.
 */
#include "canvas.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora::assetgen {

namespace {

constexpr int kSubRows = 4;
constexpr int kJpegQuality = 88;

// Throws instead of returning null, so a constructed canvas has a surface. The RGBA32 format fixes
// the byte order in memory as r, g, b, a on any platform, which the direct byte access below
// depends on.
SurfacePtr makeSurface(int width, int height) {
  SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
  return s;
}

// Adds coverage weight for the span [xa, xb) to one row of accumulators.
void addSpan(std::vector<float>& row, double xa, double xb, float weight) {
  const int w = static_cast<int>(row.size());
  xa = std::clamp(xa, 0.0, static_cast<double>(w));
  xb = std::clamp(xb, 0.0, static_cast<double>(w));
  // Drops empty and fully clipped spans, which also guarantees that ia is a valid index.
  if (xb <= xa) return;
  const int ia = static_cast<int>(xa);
  const int ib = static_cast<int>(xb);
  if (ia == ib) {
    row[ia] += static_cast<float>((xb - xa) * weight);
    return;
  }
  // The end pixels get only the fraction they are covered. A span from 2.25 to 4.5 with weight
  // 0.25 adds 0.1875 to pixel 2, 0.25 to pixel 3 and 0.125 to pixel 4.
  row[ia] += static_cast<float>((ia + 1 - xa) * weight);
  for (int i = ia + 1; i < ib; ++i)
    row[i] += weight;
  // A span clipped at the right edge has ib equal to w, one past the row.
  if (ib < w) row[ib] += static_cast<float>((xb - ib) * weight);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(makeSurface(width, height)) {
  clear(kClear);
}

// Steps by the surface's pitch because rows may be padded beyond width * 4 bytes. Coordinates are
// not checked.
std::uint8_t* Canvas::at(int x, int y) const {
  return static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
}

void Canvas::clear(Rgba c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      setPixel(x, y, c);
}

Rgba Canvas::pixel(int x, int y) const {
  const std::uint8_t* p = at(x, y);
  return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::setPixel(int x, int y, Rgba c) {
  std::uint8_t* p = at(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c, double coverage) {
  // Pixels outside are ignored, so shapes and pictures may hang over the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = at(x, y);
  if (c.a == 255 && coverage >= 1.0) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  const double sa = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
  // Besides saving work, this keeps oa above zero for the division below.
  if (sa <= 0) return;
  const double da = p[3] / 255.0;
  // Source-over for straight alpha: colours are weighted by their alphas, then divided by the
  // combined alpha. White at half coverage over opaque black gives 128 with alpha 255; over a
  // clear pixel the source colour survives unchanged.
  const double oa = sa + da * (1 - sa);
  // Values are never negative here, so adding a half rounds; lround is far slower.
  auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>((s * sa + d * da * (1 - sa)) / oa + 0.5);
  };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = static_cast<std::uint8_t>(oa * 255 + 0.5);
}

void Canvas::fill(const Path& path, const Paint& paint) {
  // These starting values make the row loop empty for a path without points.
  double top = height_, bottom = 0;
  for (const Contour& c : path.contours)
    for (Point p : c)
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> coverage(width_);
  std::vector<double> crossings;
  for (int y = y0; y <= y1; ++y) {
    double left = width_, right = 0;
    for (int s = 0; s < kSubRows; ++s) {
      const double sy = y + (s + 0.5) / kSubRows;
      crossings.clear();
      for (const Contour& c : path.contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
          const Point a = c[i];
          const Point b = c[(i + 1) % c.size()];
          // The half-open test counts a vertex shared by two edges once when the outline passes
          // through it, and skips horizontal edges, which would divide by zero.
          if ((a.y <= sy && sy < b.y) || (b.y <= sy && sy < a.y))
            crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // Pairing sorted crossings gives the even-odd rule. A ring crossed at 10, 30, 70 and 90
      // fills 10 to 30 and 70 to 90, leaving the hole.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        addSpan(coverage, crossings[i], crossings[i + 1], 1.0f / kSubRows);
        left = std::min(left, crossings[i]);
        right = std::max(right, crossings[i + 1]);
      }
    }
    if (right <= left) continue;
    const int x0 = std::max(0, static_cast<int>(left));
    const int x1 = std::min(width_ - 1, static_cast<int>(right));
    for (int x = x0; x <= x1; ++x) {
      if (coverage[x] > 0) blend(x, y, paint.at(x + 0.5, y + 0.5), coverage[x]);
      // The buffer is reused for the next row, so it must return to zero here.
      coverage[x] = 0;
    }
  }
}

void Canvas::draw(const SDL_Surface& src, int x, int y, double opacity) {
  // Converting first lets the loop read r, g, b, a bytes whatever format the source has.
  SurfacePtr rgba{
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&src), SDL_PIXELFORMAT_RGBA32, 0)};
  if (!rgba) throw std::runtime_error(std::string("cannot convert surface: ") + SDL_GetError());
  for (int sy = 0; sy < rgba->h; ++sy) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch;
    for (int sx = 0; sx < rgba->w; ++sx) {
      const std::uint8_t* p = row + sx * 4;
      if (p[3] != 0) blend(x + sx, y + sy, Rgba{p[0], p[1], p[2], p[3]}, opacity);
    }
  }
}

// Overwrites rather than blends, so transparent source pixels replace what was there. Only the
// target is clipped; the rectangle must lie inside src.
void Canvas::copy(const Canvas& src, SDL_Rect from, int x, int y) {
  for (int row = 0; row < from.h; ++row)
    for (int col = 0; col < from.w; ++col) {
      const int tx = x + col, ty = y + row;
      if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_)
        setPixel(tx, ty, src.pixel(from.x + col, from.y + row));
    }
}

void Canvas::save(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  // The comparison is case-sensitive, and an extension not listed here throws. JPEG has no alpha
  // channel, so transparency survives only in PNG.
  const std::string ext = file.extension().string();
  int rc = -1;
  if (ext == ".jpg" || ext == ".jpeg") {
    rc = IMG_SaveJPG(surface_.get(), file.c_str(), kJpegQuality);
  } else if (ext == ".png") {
    rc = IMG_SavePNG(surface_.get(), file.c_str());
  } else {
    throw std::runtime_error("no picture format for " + file.string());
  }
  if (rc != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace lumora::assetgen
