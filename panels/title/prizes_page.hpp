#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::prizes_page {

// The rules and prizes: two pages.
class PrizesPage : public info::PicturePages {
 public:
  explicit PrizesPage(Game& game);
};

}  // namespace lumora::prizes_page
