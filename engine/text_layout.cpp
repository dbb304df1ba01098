/*
 * Splits text into lines in two steps: breakPoints gathers the offsets where a line may end, and
 * wrap fills each line up to the furthest of them that fits. White space and libthai both propose
 * offsets, and the words given to keepWhole then strike out those inside them, so keepWhole
 * affects only later calls. Offsets count code points, while the strings going into and out of
 * wrap are UTF-8.
 */
#include "engine/text_layout.hpp"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <set>

#include "engine/utf8.hpp"

namespace engine {

struct TextLayout::Breaker {
  ThBrk* brk = th_brk_new(nullptr);
  ~Breaker() {
    if (brk) th_brk_delete(brk);
  }
};

TextLayout::TextLayout(const TextMetrics& metrics)
    : metrics_(metrics), breaker_(std::make_unique<Breaker>()) {}

TextLayout::~TextLayout() = default;

namespace {

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x200B;
}

std::u32string_view trimmed(std::u32string_view s) {
  while (!s.empty() && isSpace(s.back()))
    s.remove_suffix(1);
  while (!s.empty() && isSpace(s.front()))
    s.remove_prefix(1);
  return s;
}

}  // namespace

std::vector<std::size_t> TextLayout::breakPoints(const std::u32string& text) const {
  // The set merges offsets proposed twice and keeps them ascending, which wrap relies on when it
  // stops at the first one that doesn't fit.
  std::set<std::size_t> points;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (isSpace(text[i]) && !isSpace(text[i + 1])) points.insert(i + 1);
  }
  if (breaker_->brk && !text.empty()) {
    const std::wstring wide(text.begin(), text.end());
    std::vector<int> pos(text.size() + 1);
    const int n = th_brk_wc_find_breaks(
        breaker_->brk, reinterpret_cast<const thwchar_t*>(wide.c_str()), pos.data(), pos.size());
    for (int i = 0; i < n; ++i) {
      if (pos[i] > 0 && static_cast<std::size_t>(pos[i]) < text.size()) points.insert(pos[i]);
    }
  }
  for (const std::u32string& word : whole_) {
    for (std::size_t at = text.find(word); at != std::u32string::npos;
         at = text.find(word, at + 1)) {
      // Only offsets strictly inside the word go: for one of 4 characters found at 3, 4 to 6 are
      // erased while 3 and 7 stay, so a line may still break on either side of it.
      points.erase(points.upper_bound(at), points.lower_bound(at + word.size()));
    }
  }
  return {points.begin(), points.end()};
}

void TextLayout::keepWhole(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (!w.empty()) whole_.push_back(utf8::decode(w));
  }
}

std::vector<std::string> TextLayout::wrap(const Font& font, const std::string& text,
                                          float width) const {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    std::string para = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (width <= 0) {
      lines.push_back(para);
    } else {
      const std::u32string cps = utf8::decode(para);
      std::vector<std::size_t> cands = breakPoints(cps);
      cands.push_back(cps.size());
      auto fits = [&](std::size_t a, std::size_t b) {
        const std::u32string_view piece = trimmed(std::u32string_view(cps).substr(a, b - a));
        return metrics_.width(font, utf8::encode(piece)) <= width;
      };
      auto emit = [&](std::size_t a, std::size_t b) {
        lines.push_back(utf8::encode(trimmed(std::u32string_view(cps).substr(a, b - a))));
      };
      std::size_t start = 0;
      // A blank line in the text stays a line of its own in the result.
      if (cps.empty()) lines.emplace_back();
      while (start < cps.size()) {
        std::size_t best = start;
        for (std::size_t c : cands) {
          if (c <= start) continue;
          if (!fits(start, c)) break;
          best = c;
        }
        // Taking at least one character keeps the loop moving even when width is narrower than
        // that. With 8 units a character and a width of 20, an unbroken word of 5 gives pieces of
        // 2, 2 and 1.
        if (best == start) {
          // One word wider than the line: cut it between characters, never before a mark.
          best = start + 1;
          while (best < cps.size() && (utf8::isCombining(cps[best]) || fits(start, best + 1))) {
            ++best;
          }
        }
        emit(start, best);
        start = best;
        while (start < cps.size() && isSpace(cps[start]))
          ++start;
      }
    }
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return lines;
}

}  // namespace engine
