#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::howtoplay {

// How to play: four pages.
class Howtoplay : public info::PicturePages {
 public:
  explicit Howtoplay(Game& game);
};

}  // namespace lumora::howtoplay
