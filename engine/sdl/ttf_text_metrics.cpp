/*
 * Measures text by opening the font at the drawn pixel scale and dividing SDL_ttf's whole-pixel
 * results by that same scale, which gives content units. Width and line height fall back to the
 * fixed metrics when the font cannot be opened, while the glyph check answers false.
 */
#include "engine/sdl/ttf_text_metrics.hpp"

#include <string>

#include "engine/sdl/font_book.hpp"

namespace engine::sdl {

// A scale of zero or less becomes 1, because the measuring methods divide by it.
TtfTextMetrics::TtfTextMetrics(float pixelsPerUnit, FontChoices choices)
    : fonts_(std::make_unique<FontBook>(std::move(choices))),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

TtfTextMetrics::~TtfTextMetrics() = default;

float TtfTextMetrics::width(const Font& font, std::string_view text) const {
  TTF_Font* f = fonts_->open(font, pixelsPerUnit_);
  if (!f) return fallback_.width(font, text);
  if (text.empty()) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a null-terminated string, which a string_view does not promise, hence the copy.
  if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return fallback_.width(font, text);
  return static_cast<float>(w) / pixelsPerUnit_;
}

float TtfTextMetrics::lineHeight(const Font& font) const {
  TTF_Font* f = fonts_->open(font, pixelsPerUnit_);
  if (!f) return fallback_.lineHeight(font);
  return static_cast<float>(TTF_FontHeight(f)) / pixelsPerUnit_;
}

bool TtfTextMetrics::hasGlyph(const Font& font, char32_t c) const {
  TTF_Font* f = fonts_->open(font, pixelsPerUnit_);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

}  // namespace engine::sdl
