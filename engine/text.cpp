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

namespace engine {

void Text::fitWidth(float width, float smallest) {
  if (width <= 0 || size_.width <= width) return;
  const float scale = std::max(smallest, width / size_.width);
  setScale(scale);
  if (size_.width * scale <= width) return;
  const TextMetrics& m = layout_->metrics();
  const std::u32string cps = utf8::decode(text_);
  const std::string ellipsis = "\u2026";
  auto cut = [&](std::size_t kept) { return utf8::encode(cps.substr(0, kept)) + ellipsis; };
  auto fits = [&](std::size_t kept) { return m.width(style_.font, cut(kept)) * scale <= width; };
  // The longest start that fits, found by halving: a reply's text can be very long, and cutting
  // it a letter at a time would measure it once for every letter.
  std::size_t kept = 0;
  for (std::size_t hi = cps.size(); kept < hi;) {
    const std::size_t mid = kept + (hi - kept + 1) / 2;
    if (fits(mid)) {
      kept = mid;
    } else {
      hi = mid - 1;
    }
  }
  // A letter goes with its marks, and a Thai vowel written before its consonant (U+0E40 to
  // U+0E44) never ends a cut text.
  auto leading = [](char32_t c) { return c >= 0x0E40 && c <= 0x0E44; };
  while (kept > 0 && kept < cps.size() && utf8::isCombining(cps[kept]))
    --kept;
  while (kept > 0 && leading(cps[kept - 1]))
    --kept;
  setText(cut(kept));
}

}  // namespace engine
