#pragma once

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::campaign_page {

// The campaign detail: two pages about the campaign.
class CampaignPage : public info::PicturePages {
 public:
  explicit CampaignPage(Game& game);
};

}  // namespace lumora::campaign_page
