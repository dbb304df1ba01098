// How the engine draws its widgets: buttons, check boxes and radio buttons, text fields.
#include <algorithm>
#include <cmath>

#include "engine/sdl/shapes.hpp"
#include "engine/sdl/tree_renderer.hpp"
#include "engine/utf8.hpp"

namespace engine::sdl {

namespace {

// Boxes and outlines are worked out in device pixels through device(), while pictures and lines of
// text are handed over in the node's own units together with the transform. A button or toggle
// that names a picture shows it; otherwise flat shapes are layered from back to front in the
// colours below. The alpha passed in fades every part. The field alone narrows the shared clip,
// and it must put the former one back for whatever is drawn next.
const Color kFace{252, 252, 252, 255};
const Color kFacePressed{218, 218, 222, 255};
const Color kEdge{196, 196, 200, 255};
const Color kInk{60, 60, 66, 255};
const Color kAccent{0, 110, 230, 255};
const Color kPlaceholder{150, 150, 155, 255};
constexpr double kBlinkMs = 530;
// A disabled button shows through at this much of its opacity, so that a player sees it rest.
constexpr float kDisabledAlpha = 0.45f;

// Scales the colour's own opacity: 0.45 of 255 is 114.75, rounded to 115.
Color faded(Color c, float alpha) {
  c.a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
  return c;
}

SDL_FRect inset(const SDL_FRect& r, float by) {
  return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

}  // namespace

void TreeRenderer::drawButton(const Button& button, const Transform& t, float alpha) {
  // Alpha is a local copy, so this dims picture, plate and label alike.
  if (!button.enabled()) alpha *= kDisabledAlpha;
  const Rect box = button.localBounds();
  if (!button.picture().empty()) {
    drawPicture(pictures_.picture(button.picture(), Folder::Resource), nullptr, box, t, alpha);
  } else {
    // A button without pictures (the alerts' buttons) is its label on a light plate.
    const SDL_FRect plate = device(t, box);
    // Mirroring makes scaleX negative, but a radius must not be.
    const float radius = 6 * std::abs(t.scaleX);
    fillRoundedRect(renderer_, plate, radius, faded(kEdge, alpha));
    // The darker plate stays visible as a one-pixel border; the smaller radius keeps the corners
    // parallel.
    fillRoundedRect(renderer_, inset(plate, 1), radius - 1,
                    faded(button.pressed() ? kFacePressed : kFace, alpha));
  }
  if (button.label.empty()) return;
  const Font& font = button.labelFont;
  const float w = lineWidth(font, button.labelColor, button.label);
  const float h = lineHeightOf(font);
  drawLine(font, button.labelColor, button.label, box.x + (box.width - w) / 2,
           box.y + (box.height - h) / 2, t, alpha);
}

void TreeRenderer::drawToggle(const Toggle& toggle, const Transform& t, float alpha) {
  const Rect box = toggle.localBounds();
  if (!toggle.picture().empty()) {
    drawPicture(pictures_.picture(toggle.picture(), Folder::Resource), nullptr, box, t, alpha);
    return;
  }
  const SDL_FRect r = device(t, box);
  const float edge = std::max(1.0f, r.w / 12);
  if (toggle.isRadio()) {
    const SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
    const float radius = std::min(r.w, r.h) / 2;
    fillCircle(renderer_, c, radius, faded(kInk, alpha));
    // Covers all but a ring of the dark disc, so it has to come second.
    fillCircle(renderer_, c, radius - edge, faded(kFace, alpha));
    if (toggle.checked()) fillCircle(renderer_, c, radius * 0.5f, faded(kAccent, alpha));
    return;
  }
  fillRect(renderer_, r, faded(kFace, alpha));
  strokeRect(renderer_, r, edge, faded(kInk, alpha));
  if (toggle.checked()) fillRect(renderer_, inset(r, r.w * 0.25f), faded(kAccent, alpha));
}

void TreeRenderer::drawField(const TextField& field, const Transform& t, float alpha) {
  const Rect box = field.localBounds();
  const SDL_FRect r = device(t, box);
  fillRect(renderer_, r, faded(kFace, alpha));
  // The thickness follows the content area's scale, not the node's own: at 2 pixels per unit it is
  // 1.5.
  strokeRect(renderer_, r, std::max(1.0f, area_.pixelsPerUnit * 0.75f), faded(kEdge, alpha));

  // The text stays inside the field; while editing, a long text shows its end, where the caret
  // is, and otherwise its beginning, as a phone's field does.
  SDL_Rect clip{static_cast<int>(std::ceil(r.x + 1)), static_cast<int>(std::ceil(r.y + 1)),
                static_cast<int>(r.w) - 2, static_cast<int>(r.h) - 2};
  // Leaves before the clip is touched, so there is nothing to restore.
  if (currentClip_ && !SDL_IntersectRect(&*currentClip_, &clip, &clip)) return;
  const std::optional<SDL_Rect> outer = currentClip_;
  applyClip(clip);

  const Font& font = field.font;
  const float pad = 4;
  std::string shown = field.text();
  // Masking comes before measuring, so the caret and the shift below follow the bullets' width,
  // not the real text's.
  if (field.secure) {
    shown.clear();
    for (std::size_t i = 0; i < utf8::decode(field.text()).size(); ++i)
      shown += "\u2022";
  }
  const bool placeholder = shown.empty() && !field.editing();
  const std::string& line = placeholder ? field.placeholder : shown;
  const float lineH = lineHeightOf(font);
  const Color ink = placeholder ? kPlaceholder : field.color;
  const float textW = line.empty() ? 0 : lineWidth(font, ink, line);
  const float room = box.width - 2 * pad;
  // With a width of 100 the room is 92; a text of 120 being edited moves 28 left, so its end meets
  // the right padding.
  const float x = box.x + pad - (field.editing() ? std::max(0.0f, textW - room) : 0.0f);
  const float y = box.y + (box.height - lineH) / 2;
  if (!line.empty()) drawLine(font, ink, line, x, y, t, alpha);
  // Even spans of 530 ms show the caret: at 600 ms it is hidden, at 1100 shown again.
  if (field.editing() && static_cast<long>(now_ / kBlinkMs) % 2 == 0) {
    const float caretX = placeholder ? box.x + pad : x + textW;
    const SDL_FRect caret = device(t, {caretX, y + lineH * 0.15f, 1.5f, lineH * 0.7f});
    fillRect(renderer_, caret, faded(kAccent, alpha));
  }
  applyClip(outer);
}

}  // namespace engine::sdl
