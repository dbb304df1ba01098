#pragma once

#include <SDL.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/lifetime.hpp"
#include "engine/text_field.hpp"

namespace engine::web {

// Typing on a phone: an HTML input lies over the text field being edited, so the phone's
// keyboard opens and every kind of input (Thai, composition, pasting) arrives as the input's
// text. That text goes to the field as typed, so the field's own limits hold; when they cut it,
// the input is given the field's text back.
class TextOverlay {
 public:
  TextOverlay(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}
  ~TextOverlay();
  TextOverlay(const TextOverlay&) = delete;
  TextOverlay& operator=(const TextOverlay&) = delete;

  // Once a frame, before the engine's: shows, moves or hides the input, and hands what was
  // typed to the field.
  void sync();

 private:
  struct Place {
    double x = 0, y = 0, width = 0, height = 0, fontPixels = 0;
    bool operator==(const Place&) const = default;
  };
  Place placeOf(const TextField& field) const;

  Engine& engine_;
  SDL_Window* window_;
  WeakRef<TextField> editing_;
  bool shown_ = false;
  Place place_;
};

}  // namespace engine::web
