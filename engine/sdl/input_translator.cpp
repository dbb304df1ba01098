/*
 * Feeds SDL events into the touch router and the text field being edited. Mouse and finger
 * positions both reach the router in the renderer's logical pixels, each with a pointer id. Text
 * input is switched separately: handle() does not do it, so syncTextInput() has to be called after
 * anything that may move the editing to another field.
 */
#include "engine/sdl/input_translator.hpp"

#include <cmath>

namespace engine::sdl {

namespace {
constexpr long long kMousePointer = -1;
}  // namespace

InputTranslator::~InputTranslator() {
  // Text input is global to SDL and would stay on after this object is gone.
  if (typing_) SDL_StopTextInput();
}

void InputTranslator::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events of their own; the finger events carry the touch.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        touches_.press(kMousePointer, static_cast<float>(e.button.x),
                       static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held; hovering is no touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
        touches_.move(kMousePointer, static_cast<float>(e.motion.x),
                      static_cast<float>(e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        touches_.lift(kMousePointer, static_cast<float>(e.button.x),
                      static_cast<float>(e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the renderer's logical size.
      const float px = e.tfinger.x * static_cast<float>(screenWidth_);
      // For example, 0.25 of a 1920-pixel height is 480.
      const float py = e.tfinger.y * static_cast<float>(screenHeight_);
      const auto pointer = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) touches_.press(pointer, px, py);
      if (e.type == SDL_FINGERMOTION) touches_.move(pointer, px, py);
      if (e.type == SDL_FINGERUP) touches_.lift(pointer, px, py);
      break;
    }
    case SDL_WINDOWEVENT:
      // Once the focus is gone the matching release may not arrive, so open touches are cancelled
      // rather than left pressed.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) touches_.cancel();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      touches_.cancel();
      break;
    case SDL_TEXTINPUT:
      if (TextField* field = stage_.editingField(); field && field->enabled()) {
        field->appendText(e.text.text);
      }
      break;
    case SDL_KEYDOWN:
      handleKey(e.key);
      break;
    default:
      break;
  }
}

void InputTranslator::handleKey(const SDL_KeyboardEvent& key) {
  TextField* field = stage_.editingField();
  if (!field) return;
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      // A disabled field ignores deletion, though the return key still submits it.
      if (field->enabled()) field->backspace();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // The return key dismisses the keyboard, as on the phone.
      field->submit();
      break;
    default:
      break;
  }
}

void InputTranslator::syncTextInput() {
  TextField* field = stage_.editingField();
  // The flag is checked as well as the pointer: if typingInto_ reads null while typing_ is still
  // set, comparing pointers alone would leave the text input running.
  if (field == typingInto_.get() && typing_ == (field != nullptr)) return;
  if (!field) {
    SDL_StopTextInput();
    typing_ = false;
    typingInto_ = {};
    return;
  }
  typing_ = true;
  typingInto_ = WeakRef<TextField>(field);
  const Rect b = field->worldBounds();
  // Units become pixels: x 20 at 2 pixels per unit with offset 10 gives 50.
  const float ppu = area_.pixelsPerUnit;
  SDL_Rect where{static_cast<int>(std::lround(area_.offset.x + b.x * ppu)),
                 static_cast<int>(std::lround(area_.offset.y + b.y * ppu)),
                 static_cast<int>(std::lround(b.width * ppu)),
                 static_cast<int>(std::lround(b.height * ppu))};
  SDL_SetTextInputRect(&where);
  // SDL 2 has no keyboard types; where a platform keyboard could take the hint, this is it.
  SDL_LogDebug(SDL_LOG_CATEGORY_INPUT, "editing with the %s keyboard",
               keyboardName(field->keyboard));
  SDL_StartTextInput();
}

}  // namespace engine::sdl
