#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "canvas.hpp"
#include "colour.hpp"

namespace lumora::assetgen {

enum class Face { Heading, Body };

// Opens each Thai font face at each size once, shaped as Thai, left to right. Each drawing
// thread has its own book; opening and closing fonts goes through the shared FreeType library,
// so books that work side by side share one `openLock`.
class FontBook {
 public:
  FontBook(std::filesystem::path fontDir, std::mutex& openLock);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  TTF_Font& font(Face face, int size, int outline = 0);

 private:
  struct Closer {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  std::filesystem::path dir_;
  std::mutex& openLock_;
  std::map<std::tuple<Face, int, int>, std::unique_ptr<TTF_Font, Closer>> fonts_;
};

struct TextStyle {
  Face face = Face::Heading;
  int size = 32;
  Rgba colour = kWhite;
  Rgba outline = kClear;  // drawn around the glyphs when its alpha is not 0
  int outlineWidth = 0;
  Rgba shadow = kClear;  // drawn below right of the glyphs when its alpha is not 0
};

enum class Align { Left, Centre, Right };

// The size, at most style.size, at which one line of text fits maxWidth.
int fittedSize(FontBook& fonts, std::string_view text, const TextStyle& style, double maxWidth);

// Draws one line of text with its vertical centre at y, shrinking the size until the line
// fits maxWidth. x is the left edge, the centre or the right edge as `align` says.
void drawText(Canvas& canvas, FontBook& fonts, std::string_view text, TextStyle style, double x,
              double y, double maxWidth, Align align = Align::Centre);

// Draws lines one under another, the first centred on y, `lineGap` apart.
void drawLines(Canvas& canvas, FontBook& fonts, const std::vector<std::string>& lines,
               TextStyle style, double x, double y, double lineGap, double maxWidth,
               Align align = Align::Centre);

}  // namespace lumora::assetgen
