#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/sdl/font_choices.hpp"

namespace engine::sdl {

// Draws the engine's display tree into memory with SDL's software renderer, at the device's
// screen size: screenshots without a display, and the renderer's tests and benchmarks.
class OffscreenCanvas {
 public:
  explicit OffscreenCanvas(Engine& engine, FontChoices fonts = defaultFontChoices());
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool ok() const;
  int width() const;
  int height() const;
  // Draws the current frame.
  void draw();
  // The colour of a device pixel of the last frame drawn.
  Color pixel(int x, int y) const;
  // What the canvas's pictures have cost so far: files decoded, files named ahead and not yet
  // ready, bytes of pixels held, and bytes of the copies scaled to their drawn size.
  struct PictureCounts {
    std::size_t decodes = 0, waitingAhead = 0, bytes = 0, scaledBytes = 0;
  };
  PictureCounts pictureCounts() const;
  // The lines of text rendered and held for drawing.
  std::size_t textLines() const;
  // Writes the last frame drawn as a PNG file; false with a sentence in error when it cannot.
  bool savePng(const std::filesystem::path& path, std::string& error) const;

 private:
  struct Surface;
  Engine& engine_;
  std::unique_ptr<Surface> surface_;
};

}  // namespace engine::sdl
