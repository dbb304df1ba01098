#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/sdl/font_choices.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/sdl_session.hpp"
#include "engine/text_metrics.hpp"

namespace engine::sdl {

// The pixel size a font of `units` content units is rasterised at: crisp on the device.
int fontPixels(float units, float pixelsPerUnit);

// Opens each font file once per pixel size, shaped for Thai (HarfBuzz through SDL_ttf).
class FontBook {
 public:
  explicit FontBook(FontChoices choices);

  // The font at a pixel size; null when its file cannot be opened.
  TTF_Font* open(const std::string& name, int pixels);
  TTF_Font* open(const Font& font, float pixelsPerUnit) {
    return open(font.name, fontPixels(font.size, pixelsPerUnit));
  }
  const FontChoices& choices() const { return choices_; }

 private:
  TtfLibrary ttf_;
  FontChoices choices_;
  std::map<std::pair<std::filesystem::path, int>, FontPtr> fonts_;
  std::set<std::filesystem::path> missing_;
};

}  // namespace engine::sdl
