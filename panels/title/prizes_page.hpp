#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::prize {

// The rules and prizes: two pages.
class Prize : public info::PicturePages {
 public:
  explicit Prize(Game& game);
};

}  // namespace lumora::prize
