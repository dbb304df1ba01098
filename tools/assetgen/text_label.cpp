/*
 * Draws single lines of text on a canvas, shrunk to a width limit, through SDL_ttf fonts that a
 * FontBook opens on first use and keeps. drawText first asks fittedSize for a size, then renders
 * shadow, outline and glyphs as separate surfaces and lays them down in that order, so the glyphs
 * end on top. The fonts stay owned by the book, so references to them must not outlive it.
 */
#include "text_label.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumora::assetgen {

namespace {

const char* fileFor(Face face) {
  return face == Face::Heading ? "Garuda-Bold.ttf" : "Loma.ttf";
}

SurfacePtr render(TTF_Font& font, std::string_view text, Rgba colour) {
  const std::string s(text);
  SurfacePtr out{
      TTF_RenderUTF8_Blended(&font, s.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a})};
  if (!out) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  return out;
}

int widthOf(TTF_Font& font, std::string_view text) {
  int w = 0, h = 0;
  const std::string s(text);
  // A failed measurement counts as width 0, so fittedSize stops shrinking there.
  if (TTF_SizeUTF8(&font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

FontBook::FontBook(std::filesystem::path fontDir, std::mutex& openLock)
    : dir_(std::move(fontDir)), openLock_(openLock) {}

FontBook::~FontBook() {
  // Clearing here closes the fonts under the lock; left to member destruction, they would close
  // after its release.
  const std::lock_guard lock(openLock_);
  fonts_.clear();
}

TTF_Font& FontBook::font(Face face, int size, int outline) {
  const auto key = std::make_tuple(face, size, outline);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return *found->second;
  const std::filesystem::path file = dir_ / fileFor(face);
  // Only opening needs the shared lock; a size already in the map returns before this.
  const std::lock_guard lock(openLock_);
  std::unique_ptr<TTF_Font, Closer> opened{TTF_OpenFont(file.c_str(), size)};
  if (!opened)
    throw std::runtime_error("cannot open font " + file.string() + ": " + TTF_GetError());
  // Thai shaping puts vowels and tone marks in their places above and below the consonants.
  TTF_SetFontScriptName(opened.get(), "Thai");
  TTF_SetFontDirection(opened.get(), TTF_DIRECTION_LTR);
  TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
  // The outline changes the font object itself, hence its place in the key.
  if (outline > 0) TTF_SetFontOutline(opened.get(), outline);
  TTF_Font& result = *opened;
  fonts_.emplace(key, std::move(opened));
  return result;
}

int fittedSize(FontBook& fonts, std::string_view text, const TextStyle& style, double maxWidth) {
  int size = style.size;
  // With outline width 2 and limit 100, a 98 wide text measures 102 and shrinks. At size 8 the
  // loop ends even if the text is still too wide.
  while (size > 8 &&
         widthOf(fonts.font(style.face, size), text) + 2 * style.outlineWidth > maxWidth)
    --size;
  return size;
}

void drawText(Canvas& canvas, FontBook& fonts, std::string_view text, TextStyle style, double x,
              double y, double maxWidth, Align align) {
  if (text.empty()) return;
  const int size = fittedSize(fonts, text, style, maxWidth);
  TTF_Font& font = fonts.font(style.face, size);
  const SurfacePtr glyphs = render(font, text, style.colour);
  auto left = [&](int w) {
    switch (align) {
      case Align::Left:
        return x;
      case Align::Right:
        return x - w;
      case Align::Centre:
        break;
    }
    return x - w / 2.0;
  };
  const int gx = static_cast<int>(std::lround(left(glyphs->w)));
  const int gy = static_cast<int>(std::lround(y - glyphs->h / 2.0));
  if (style.shadow.a != 0) {
    const SurfacePtr shade = render(font, text, style.shadow);
    // Size 48 gives 3 pixels; sizes below 32 give 1.
    const int offset = std::max(1, size / 16);
    canvas.draw(*shade, gx + offset, gy + offset);
  }
  if (style.outline.a != 0 && style.outlineWidth > 0) {
    TTF_Font& thick = fonts.font(style.face, size, style.outlineWidth);
    const SurfacePtr ring = render(thick, text, style.outline);
    // The outlined surface extends outlineWidth further left and up, so this shift centres it on
    // the glyphs.
    canvas.draw(*ring, gx - style.outlineWidth, gy - style.outlineWidth);
  }
  canvas.draw(*glyphs, gx, gy);
}

void drawLines(Canvas& canvas, FontBook& fonts, const std::vector<std::string>& lines,
               TextStyle style, double x, double y, double lineGap, double maxWidth, Align align) {
  // Each line is fitted separately, so sizes may differ; an empty line still takes up its gap.
  for (std::size_t i = 0; i < lines.size(); ++i)
    drawText(canvas, fonts, lines[i], style, x, y + lineGap * static_cast<double>(i), maxWidth,
             align);
}

}  // namespace lumora::assetgen
