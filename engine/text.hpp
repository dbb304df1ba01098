#pragma once

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/text_metrics.hpp"

namespace engine {

class TextLayout;

enum class TextAlign { Left, Center, Right };

// A text in a named font. With a wrap width it breaks into lines at word boundaries (Thai
// included) and aligns them inside that width; without one it is a single line.
class Text : public Node {
 public:
  struct Style {
    Font font;
    Color color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;
  };

  Text(const TextLayout& layout, std::string text, Style style);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Style& style() const { return style_; }
  void setColor(Color color) { style_.color = color; }
  const std::vector<std::string>& lines() const { return lines_; }
  float lineHeight() const { return lineHeight_; }
  // Fits a one-line text into a width: it shrinks down to `smallest` of its size, and what is
  // still too long is cut at a letter and ends in an ellipsis.
  void fitWidth(float width, float smallest = 0.8f);

  Size size() const override { return size_; }

 private:
  void relayout();

  const TextLayout* layout_;
  std::string text_;
  Style style_;
  std::vector<std::string> lines_;
  float lineHeight_ = 0;
  Size size_;
};

}  // namespace engine
