#pragma once

#include <memory>
#include <string_view>

#include "engine/sdl/font_choices.hpp"
#include "engine/text_metrics.hpp"

namespace engine::sdl {

class FontBook;

// Measures texts with the real fonts, in content units, at the pixel size they are drawn at.
// Needs no window, so headless screen tests lay out exactly as the screen does. Without a font
// file it falls back to fixed metrics.
class TtfTextMetrics : public TextMetrics {
 public:
  explicit TtfTextMetrics(float pixelsPerUnit = 1, FontChoices choices = defaultFontChoices());
  ~TtfTextMetrics() override;
  TtfTextMetrics(const TtfTextMetrics&) = delete;
  TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

  float width(const Font& font, std::string_view text) const override;
  float lineHeight(const Font& font) const override;
  // Whether the font has its own glyph for a code point (a missing one shows as a box).
  bool hasGlyph(const Font& font, char32_t c) const;

 private:
  std::unique_ptr<FontBook> fonts_;
  float pixelsPerUnit_;
  FixedTextMetrics fallback_;
};

}  // namespace engine::sdl
