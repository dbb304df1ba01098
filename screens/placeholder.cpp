/*
 * Draws a plain coloured page with the screen's name in the middle and a button that leads back.
 * The name alone decides what the button does, through backFrom().
 */
#include "screens/placeholder.hpp"

namespace lumora {

namespace {

// Where each stand-in came from, and the music streams the way back swaps (0: none).
struct Way {
  const char* screen;
  int stop;
  int play;
};

// A page named "ranking" or "donate" stops stream 3 and plays stream 1 on the way home; other
// names go home with 0 for both.
Way backFrom(const std::string& name) {
  if (name == "ranking" || name == "donate") return {"home", 3, 1};
  return {"home", 0, 0};
}

constexpr float kBackScale = AppData::resolutionScale - 0.065f;
constexpr float kBackBelowMiddle = 215;

}  // namespace

void Placeholder::create(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Rectangle& bg = game_.display.rect(view, a.sWidth, a.sHeight, {40, 60, 90, 255});
  bg.setPosition(a.xCo, a.yCo);
  engine::Text& label = game_.display.text(
      view, name(), {game_.font(24), {255, 255, 255, 255}, engine::TextAlign::Center});
  label.setPosition(a.xCo, a.yCo);

  engine::Button& back = game_.display.button(view, "gobackButton", {"assets/back-button.png", {}});
  back.setScale(kBackScale);
  back.setPosition(a.xCo, a.yCo + kBackBelowMiddle);
  back.onRelease = [this] { goBack(); };
}

void Placeholder::goBack() {
  const Way way = backFrom(name());
  // Both sound calls are made even when the way holds 0, so they must go on accepting it as no
  // stream.
  game_.appData.stopsound(way.stop);
  game_.appData.playsound(way.play);
  game_.engine.composer().gotoScreen(way.screen);
}

}  // namespace lumora
