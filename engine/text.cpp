/*
 * Keeps a text node's lines, line height and size in step with its string: the constructor and
 * setText() both end in relayout(), which wraps and measures through the layout. The layout is
 * held by pointer, so it must outlive the text.
 */
#include "engine/text.hpp"

#include <algorithm>

#include "engine/text_layout.hpp"
#include "engine/utf8.hpp"

namespace engine {

float FixedTextMetrics::width(const Font& font, std::string_view text) const {
  float w = 0;
  for (char32_t c : utf8::decode(text)) {
    // Combining marks take no room: at size 20, a letter with a mark above it is 10 wide.
    if (!utf8::isCombining(c)) w += font.size * 0.5f;
  }
  return w;
}

Text::Text(const TextLayout& layout, std::string text, Style style)
    : Node(NodeKind::Text), layout_(&layout), text_(std::move(text)), style_(std::move(style)) {
  relayout();
}

void Text::setText(std::string text) {
  text_ = std::move(text);
  relayout();
}

void Text::relayout() {
  const TextMetrics& m = layout_->metrics();
  lineHeight_ = m.lineHeight(style_.font);
  lines_ = layout_->wrap(style_.font, text_, style_.wrapWidth);
  float w = 0;
  for (const auto& line : lines_)
    w = std::max(w, m.width(style_.font, line));
  // A wrap width replaces the measured one, so shorter lines still have the full width to align
  // in.
  if (style_.wrapWidth > 0) w = style_.wrapWidth;
  // An empty text keeps the height of one line.
  size_ = {w, lineHeight_ * static_cast<float>(std::max<std::size_t>(1, lines_.size()))};
}

}  // namespace engine
