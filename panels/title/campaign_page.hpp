#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::campaigndetail {

// The campaign detail: two pages about the campaign.
class Campaigndetail : public info::PicturePages {
 public:
  explicit Campaigndetail(Game& game);
};

}  // namespace lumora::campaigndetail
