/*
 * Stacks texts from the top of a masked scroll view. next_ is the running top edge: reserve() and
 * addText() both place at it and move it on by the height plus a gap of 8, so the order of calls
 * is the order on the card.
 */
#include "panels/run/card_scroll.hpp"

#include <cmath>

namespace lumora::panel {

namespace {

constexpr const char* kMask = "assets/knowledgemask.png";
constexpr float kGap = 8;
constexpr float kSideMargin = 10;
constexpr engine::Color kInk{40, 60, 40, 255};

}  // namespace

CardScroll::CardScroll(Game& game, engine::Group& parent, float x, float y, float w, float h)
    : game_(game), height_(h) {
  view_ = &game.display.scroll(parent, w, h, engine::ScrollDirection::Vertical);
  view_->setAnchor(0, 0);
  view_->setPosition(x, y);
  view_->hideBackground = true;
  // The mask is stretched over the window, whatever its own size.
  const engine::Size mask = game.display.pictureSize(kMask);
  // A picture size of zero would divide by zero below, so the view then goes without a mask.
  if (mask.width > 0 && mask.height > 0)
    view_->mask = engine::Mask{kMask, w / mask.width, h / mask.height};
}

float CardScroll::reserve(float height) {
  const float top = next_;
  next_ += height + kGap;
  return top;
}

engine::Text& CardScroll::addText(const std::string& text, float size) {
  const float width = view_->size().width;
  engine::Text& t = game_.display.text(
      *view_, text, {game_.font(size), kInk, engine::TextAlign::Center, width - 2 * kSideMargin});
  t.setAnchor(0.5f, 0);
  t.setPosition(width / 2, next_);
  const float top = next_;
  // With a height of 200, a top of 100 and lines of 30, three whole lines fit and the window
  // shrinks to 190. If not even one fits, it ends at the text's top.
  if (top < height_ && top + t.height() > height_ && t.lineHeight() > 0) {
    const float whole = std::floor((height_ - top) / t.lineHeight());
    view_->setWindowHeight(whole > 0 ? top + whole * t.lineHeight() : top);
  }
  next_ += t.height() + kGap;
  view_->contentHeight = next_;
  return t;
}

}  // namespace lumora::panel
