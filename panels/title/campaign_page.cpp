#include "panels/title/campaign_page.hpp"

namespace lumora::campaign_page {

CampaignPage::CampaignPage(Game& game)
    : PicturePages(game, {"popupCampaigndetail", "assets/campaigndetail-bg", 2,
                          "assets/ok-button.png", AppData::resolutionScale - 0.2f}) {}

}  // namespace lumora::campaign_page
