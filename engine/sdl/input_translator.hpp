#pragma once

#include "engine/lifetime.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/touch_router.hpp"
#include "engine/text_field.hpp"

namespace engine::sdl {

// The window's events as the game sees them: the mouse and fingers become touches, typing
// goes to the text field being edited, and the return key ends its editing.
class InputTranslator {
 public:
  // screenWidth and screenHeight: the renderer's logical size, the device screen in pixels.
  InputTranslator(Stage& stage, const ContentArea& area, int screenWidth, int screenHeight)
      : stage_(stage),
        area_(area),
        touches_(stage, area),
        screenWidth_(screenWidth),
        screenHeight_(screenHeight) {}
  ~InputTranslator();

  void handle(const SDL_Event& event);
  // Starts or stops the system's text input as editing moves between fields.
  void syncTextInput();

 private:
  void handleKey(const SDL_KeyboardEvent& key);

  Stage& stage_;
  ContentArea area_;
  TouchRouter touches_;
  int screenWidth_, screenHeight_;
  WeakRef<TextField> typingInto_;
  bool typing_ = false;
};

}  // namespace engine::sdl
