#pragma once

#include "app/game.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"

namespace lumora {

// The column at the right edge of the run screen, right-aligned 1% of the width from the edge:
// the player's coin count at its top ("x " and the coins), then buttons stacked under it. A
// friend's run stands its send-water button where the run screen has its drink button.
class RightColumn {
 public:
  // Builds the coin count in parent, under the header.
  RightColumn(Game& game, engine::Group& parent);

  // Stands the button under the last thing in the column.
  void stack(engine::Button& button);
  // Redraws the coins of the player, keeping the text's right edge in place.
  void updateCoin();

 private:
  Game& game_;
  engine::WeakRef<engine::Image> coinIcon_;
  engine::WeakRef<engine::Text> coinText_;
  float right_;
  float top_;
};

}  // namespace lumora
