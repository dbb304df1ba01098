#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::how_to_play {

// How to play: four pages.
class HowToPlay : public info::PicturePages {
 public:
  explicit HowToPlay(Game& game);
};

}  // namespace lumora::how_to_play
