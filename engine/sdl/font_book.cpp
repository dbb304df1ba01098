/*
 * Hands out fonts by name and pixel size, opening a file on first use and keeping it in fonts_.
 * The book owns the fonts, so callers must not close them.
 */
#include "engine/sdl/font_book.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int fontPixels(float units, float pixelsPerUnit) {
  // 18 units at 1.5 pixels each give 27; tiny sizes stop at 1.
  return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

FontBook::FontBook(FontChoices choices) : choices_(std::move(choices)) {}

TTF_Font* FontBook::open(const std::string& name, int pixels) {
  if (!ttf_.ok()) return nullptr;
  const std::filesystem::path& file = choices_.fileFor(name);
  // Keyed by file, so names that share a file share its fonts.
  const auto key = std::make_pair(file, pixels);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (missing_.count(file)) return nullptr;
  FontPtr font(TTF_OpenFont(file.c_str(), pixels));
  if (!font) {
    SDL_Log("font %s cannot be opened (%s)", file.c_str(), TTF_GetError());
    // One failure rules the file out at every size, so it is logged once and not tried again.
    missing_.insert(file);
    return nullptr;
  }
  // Thai needs its own shaping so that vowels and tone marks stack over their consonant.
  TTF_SetFontScriptName(font.get(), "Thai");
  TTF_SetFontDirection(font.get(), TTF_DIRECTION_LTR);
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  TTF_Font* out = font.get();
  fonts_.emplace(key, std::move(font));
  return out;
}

}  // namespace engine::sdl
