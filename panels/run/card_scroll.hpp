#pragma once

#include "app/game.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"

namespace lumora::panel {

// The scrolling area of the royal project card and the knowledge card: it scrolls vertically
// only, shows no background or bar, and is masked by the cards' mask. Its texts stack from the
// top.
class CardScroll {
 public:
  CardScroll(Game& game, engine::Group& parent, float x, float y, float w, float h);

  engine::ScrollView& view() const { return *view_; }
  // Leaves a gap of `height` at the next place (for a picture still on its way); answers its top.
  float reserve(float height);
  // A wrapped, centred text at the next place. A text that runs past the card's window trims
  // the window to its last whole line, so that no line shows cut through the middle.
  engine::Text& addText(const std::string& text, float size);

 private:
  Game& game_;
  engine::ScrollView* view_ = nullptr;
  float next_ = 0;
  float height_ = 0;  // the card's window before any trimming
};

}  // namespace lumora::panel
