/*
 * Renders lines of text into textures and keeps them under a key of font, size, colour and text.
 * line() stamps an entry with the current frame number; endFrame() advances that number and drops
 * stale entries.
 */
#include "engine/sdl/text_textures.hpp"

namespace engine::sdl {

namespace {
// About five seconds at 60 frames a second.
constexpr std::uint64_t kKeepFrames = 300;
}  // namespace

LineTexture TextTextures::line(const std::string& fontName, int pixels, const std::string& text,
                               Color color) {
  if (text.empty()) return {};
  std::string key = fontName;
  key += '\x1f';
  key += std::to_string(pixels);
  key += '\x1f';
  // Alpha is left out of the key because the line is rendered at 255 whatever its colour's alpha.
  key += static_cast<char>(color.r);
  key += static_cast<char>(color.g);
  key += static_cast<char>(color.b);
  key += text;
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* font = fonts_.open(fontName, pixels)) {
    const SurfacePtr surface(
        TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, 255}));
    if (surface) {
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        e.line = {e.texture.get(), surface->w, surface->h};
      }
    }
  }
  const LineTexture out = e.line;
  // A line that failed to render is stored too, with a null texture, so it is not tried again each
  // frame.
  lines_.emplace(std::move(key), std::move(e));
  return out;
}

void TextTextures::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // The sweep runs every 60th frame, so a line last used in frame 100 goes in frame 420.
    it = frame_ - it->second.lastUsed > kKeepFrames ? lines_.erase(it) : std::next(it);
  }
}

}  // namespace engine::sdl
