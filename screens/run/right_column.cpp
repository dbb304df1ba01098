/*
 * Lays out the right-hand column from a running top edge, top_, which starts at kBelowHeader and
 * moves down past each thing placed. The constructor puts the coin row first, so the order of
 * later stack() calls is the order of the buttons from top to bottom.
 */
#include "screens/run/right_column.hpp"

#include <algorithm>

#include "app/helpers.hpp"
#include "screens/run/run_layout.hpp"

namespace lumora {

namespace {
constexpr float kCoinTextSize = 20;
}  // namespace

RightColumn::RightColumn(Game& game, engine::Group& parent)
    : game_(game),
      right_(game.appData.sWidth * (1 - run_layout::kRightMargin)),
      top_(run_layout::kBelowHeader) {
  engine::Image& icon = game.display.image(parent, "assets/coin.png");
  icon.setScale(AppData::resolutionScale);
  engine::Text& text = game.display.text(parent, "", {game.font(kCoinTextSize)});
  const float coinHeight = std::max(icon.boundsInParent().height, text.height());
  icon.setAnchor(1, 0.5f);
  text.setAnchor(1, 0.5f);
  // The text is anchored at the middle of its right edge, so its y is the centre line of a row as
  // tall as the taller of the two.
  text.setPosition(right_, top_ + coinHeight / 2);
  icon.y = text.y;
  coinIcon_ = engine::WeakRef<engine::Image>(icon);
  coinText_ = engine::WeakRef<engine::Text>(text);
  updateCoin();
  top_ += coinHeight + run_layout::kGap;
}

void RightColumn::stack(engine::Button& button) {
  button.setAnchor(1, 0);
  button.setPosition(right_, top_);
  // A button 40 units high placed at 92 would leave the next one at 136, with the gap of 4.
  top_ += button.boundsInParent().height + run_layout::kGap;
}

void RightColumn::updateCoin() {
  engine::Text* text = coinText_.get();
  engine::Image* icon = coinIcon_.get();
  if (!text || !icon) return;
  text->setText("x " + format_num(static_cast<double>(game_.appData.me.coin), 0));
  // The text keeps its right edge; the coin sits just left of wherever the text now begins.
  icon->x = text->boundsInParent().x - run_layout::kGap;
}

}  // namespace lumora
