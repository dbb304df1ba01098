/*
 * Builds a chain of pixel surface, software renderer and tree renderer, each drawing through the
 * one before. The constructor stops at the first link that fails, so the tree's presence alone
 * tells ok() that the whole chain stands. draw() renders the stage into the surface, and pixel()
 * and savePng() then read that memory directly.
 */
#include "engine/sdl/offscreen_canvas.hpp"

#include <SDL_image.h>

#include "engine/sdl/tree_renderer.hpp"

namespace engine::sdl {

// The order matters: members are destroyed last to first, so the tree goes before its renderer and
// the renderer before the pixels it draws into.
struct OffscreenCanvas::Surface {
  SurfacePtr pixels;
  RendererPtr renderer;
  std::unique_ptr<TreeRenderer> tree;
};

OffscreenCanvas::OffscreenCanvas(Engine& engine, FontChoices fonts)
    : engine_(engine), surface_(std::make_unique<Surface>()) {
  const DeviceInfo& d = engine.device();
  surface_->pixels.reset(SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, d.screenWidth), std::max(1, d.screenHeight), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_->pixels) {
    SDL_Log("no memory for a %dx%d frame (%s)", d.screenWidth, d.screenHeight, SDL_GetError());
    return;
  }
  surface_->renderer.reset(SDL_CreateSoftwareRenderer(surface_->pixels.get()));
  if (!surface_->renderer) {
    SDL_Log("the software renderer cannot start (%s)", SDL_GetError());
    return;
  }
  surface_->tree = std::make_unique<TreeRenderer>(surface_->renderer.get(), engine.paths(),
                                                  engine.pictureChanges(), engine.picturesAhead(),
                                                  engine.contentArea(), std::move(fonts));
}

// Defined here because the unique_ptr needs the complete Surface to delete it.
OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::ok() const {
  return static_cast<bool>(surface_->tree);
}

int OffscreenCanvas::width() const {
  return surface_->pixels ? surface_->pixels->w : 0;
}

int OffscreenCanvas::height() const {
  return surface_->pixels ? surface_->pixels->h : 0;
}

void OffscreenCanvas::draw() {
  if (!ok()) return;
  surface_->tree->draw(engine_.stage(), engine_.now());
  // SDL may hold drawing calls back in a batch; without the flush the surface could still lack
  // some of them when it is read.
  SDL_RenderFlush(surface_->renderer.get());
}

Color OffscreenCanvas::pixel(int x, int y) const {
  const SDL_Surface* s = surface_->pixels.get();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  // The pitch counts bytes and may exceed the row's width, so rows are stepped in bytes and only
  // then indexed as 32-bit pixels: with pitch 400, pixel (3, 2) lies at byte 800 + 12.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  Color c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

OffscreenCanvas::PictureCounts OffscreenCanvas::pictureCounts() const {
  if (!ok()) return {};
  const PictureLibrary& p = surface_->tree->pictures();
  return {p.decodes(), p.waitingAhead(), p.bytes(), surface_->tree->scaledPictures().bytes()};
}

std::size_t OffscreenCanvas::textLines() const {
  return ok() ? surface_->tree->textLines() : 0;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& path, std::string& error) const {
  if (!ok()) {
    error = "The offscreen renderer could not start.";
    return false;
  }
  if (IMG_SavePNG(surface_->pixels.get(), path.c_str()) != 0) {
    error =
        "The screenshot could not be written to " + path.string() + " (" + IMG_GetError() + ").";
    return false;
  }
  return true;
}

}  // namespace engine::sdl
