#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text_metrics.hpp"

namespace engine {

// Breaks text into lines that fit a width. Thai has no spaces between words, so break points
// come from libthai's dictionary breaker as well as from white space and explicit newlines.
class TextLayout {
 public:
  explicit TextLayout(const TextMetrics& metrics);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  const TextMetrics& metrics() const { return metrics_; }
  std::vector<std::string> wrap(const Font& font, const std::string& text, float width) const;
  // Offsets (in code points) where a line may break, ascending.
  std::vector<std::size_t> breakPoints(const std::u32string& text) const;
  // Words never broken inside, for compounds the dictionary splits (royal vocabulary).
  void keepWhole(const std::vector<std::string>& words);

 private:
  struct Breaker;
  const TextMetrics& metrics_;
  std::unique_ptr<Breaker> breaker_;
  std::vector<std::u32string> whole_;
};

}  // namespace engine
