/*
 * Keeps one HTML input over the text field being edited and carries its text back. Each sync()
 * asks the stage for that field, shows the input again only when the field or its place has
 * changed, then takes the typed text and the submit flag. shown_, editing_ and place_ hold what
 * the page was last given.
 */
#include "engine/web/text_overlay.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/web/page_calls.hpp"

namespace engine::web {

TextOverlay::~TextOverlay() {
  if (shown_) lumora_input_hide();
}

// Goes from content units to device pixels, then to the window by the letterbox scale. A 1000 x
// 2000 screen in an 800 x 1000 window gives scale min(0.8, 0.5) = 0.5 and left (800 - 500) / 2 =
// 150.
TextOverlay::Place TextOverlay::placeOf(const TextField& field) const {
  // The renderer letterboxes the device screen into the window; the window is in CSS pixels.
  const DeviceInfo& d = engine_.device();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const double scale =
      std::min(static_cast<double>(w) / d.screenWidth, static_cast<double>(h) / d.screenHeight);
  const double left = (w - d.screenWidth * scale) / 2;
  const double top = (h - d.screenHeight * scale) / 2;
  const ContentArea& area = engine_.contentArea();
  const Rect b = field.worldBounds();
  const double unit = area.pixelsPerUnit * scale;
  return {left + (area.offset.x + b.x * area.pixelsPerUnit) * scale,
          top + (area.offset.y + b.y * area.pixelsPerUnit) * scale, b.width * unit, b.height * unit,
          field.font.size * unit};
}

void TextOverlay::sync() {
  TextField* field = engine_.stage().editingField();
  if (!field) {
    if (shown_) lumora_input_hide();
    shown_ = false;
    editing_ = {};
    return;
  }
  const Place place = placeOf(*field);
  if (!shown_ || field != editing_.get() || !(place == place_)) {
    lumora_input_show(place.x, place.y, place.width, place.height, place.fontPixels,
                      field->text().c_str(), field->secure ? 1 : 0, keyboardName(field->keyboard));
    shown_ = true;
    editing_ = WeakRef<TextField>(field);
    place_ = place;
  }
  int submitted = 0;
  const std::unique_ptr<char, decltype(&std::free)> typed(lumora_input_take(&submitted),
                                                          &std::free);
  if (typed && field->enabled()) {
    const std::string text = typed.get();
    if (text != field->text()) field->type(text);
    if (field->text() != text) lumora_input_set(field->text().c_str());
  }
  // Comes after the text is handed over, so submit() works on the latest input.
  if (submitted) field->submit();
}

}  // namespace engine::web
