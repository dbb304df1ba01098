#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine::sdl {

// Which font file draws each font name a text asks for.
struct FontChoices {
  std::map<std::string, std::filesystem::path> files;
  // Any other name, the engine's own texts (alerts) among them.
  std::filesystem::path fallback;

  const std::filesystem::path& fileFor(const std::string& name) const;
};

// Every name on Debian's Thai font Garuda, which shapes Thai well and also carries Latin
// letters and the positioned-mark glyphs U+F700 to U+F720. The environment variable
// LUMORA_FONT names another file to use for every name.
FontChoices defaultFontChoices();

}  // namespace engine::sdl
