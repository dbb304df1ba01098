#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/geometry.hpp"
#include "engine/sdl/font_book.hpp"

namespace engine::sdl {

// One rendered line of text in its colour on transparent.
struct LineTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Renders each line once per font and pixel size and keeps it while it is drawn; lines not
// drawn for a while (changed counters, closed panels) are let go.
class TextTextures {
 public:
  TextTextures(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}

  // Lines are rendered in their colour rather than tinted when drawn: the software renderer
  // blends untinted pictures several times faster.
  LineTexture line(const std::string& fontName, int pixels, const std::string& text, Color color);
  // Called once a frame: forgets lines unused for many frames.
  void endFrame();
  std::size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    LineTexture line;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
