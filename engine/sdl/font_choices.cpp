/*
 * Maps font names to files, falling back to one file for names not listed; the defaults list none,
 * so the fallback draws everything.
 */
#include "engine/sdl/font_choices.hpp"

#include <cstdlib>

namespace engine::sdl {

namespace {
const std::filesystem::path kThaiFonts = "/usr/share/fonts/truetype/tlwg";
}  // namespace

const std::filesystem::path& FontChoices::fileFor(const std::string& name) const {
  const auto it = files.find(name);
  return it != files.end() ? it->second : fallback;
}

FontChoices defaultFontChoices() {
  FontChoices c;
  c.fallback = kThaiFonts / "Garuda.ttf";
  // A variable set to nothing counts as unset.
  if (const char* chosen = std::getenv("LUMORA_FONT"); chosen && *chosen) c.fallback = chosen;
  return c;
}

}  // namespace engine::sdl
