#pragma once

#include <string>
#include <string_view>

namespace engine {

struct Font {
  std::string name;
  float size = 16;
};

// Measures text in content units. The SDL backend measures with the real fonts; tests without
// fonts use FixedTextMetrics.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float width(const Font& font, std::string_view text) const = 0;
  virtual float lineHeight(const Font& font) const = 0;
};

// Half an em per character, nothing for combining marks: predictable layouts in tests.
class FixedTextMetrics : public TextMetrics {
 public:
  float width(const Font& font, std::string_view text) const override;
  float lineHeight(const Font& font) const override { return font.size * 1.25f; }
};

}  // namespace engine
