/*
 * Reads generated files back for the asset tests. Names are resolved by `runtimePath` against a
 * directory fixed at build time, then decoded with SDL_image, parsed as JSON or read as raw bytes.
 * Failures come back as values, not exceptions: no size, an alpha of -1, a discarded JSON value or
 * a shorter string. Only `alphaAt` keeps state, a cache for each thread.
 */
#include "runtime_files.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace assets_test {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr loadRgba(const std::string& name) {
  SurfacePtr loaded{IMG_Load(runtimePath(name).c_str())};
  if (!loaded) return nullptr;
  // The converted copy is what callers get; `loaded` frees the original on return.
  return SurfacePtr{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
}

}  // namespace

std::filesystem::path runtimePath(const std::string& name) {
  return std::filesystem::path(LUMORA_RESOURCE_DIR) / name;
}

std::optional<PictureSize> pictureSize(const std::string& name) {
  SurfacePtr s{IMG_Load(runtimePath(name).c_str())};
  if (!s) return std::nullopt;
  return PictureSize{s->w, s->h};
}

int alphaAt(const std::string& name, int x, int y) {
  // Sheets are read many times by the layout checks; keep each one loaded.
  thread_local std::map<std::string, SurfacePtr> cache;
  auto& s = cache[name];
  // A failed load leaves the entry null, so the next call tries again.
  if (!s) s = loadRgba(name);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  // RGBA32 stores the bytes as R, G, B, A on any byte order, so alpha is the fourth.
  return row[x * 4 + 3];
}

nlohmann::json readJson(const std::string& name) {
  std::ifstream in(runtimePath(name));
  return nlohmann::json::parse(in, nullptr, false);
}

std::string leadingBytes(const std::string& name, std::size_t count) {
  std::ifstream in(runtimePath(name), std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Trims the zero padding when the file is shorter than `count`.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace assets_test
