/*
 * Configures PicturePages with two campaign pages and the shared close look, adding no behaviour.
 */
#include "panels/title/campaign_page.hpp"

namespace lumora::campaign_page {

CampaignPage::CampaignPage(Game& game)
    : PicturePages(game, {"popupCampaigndetail", "assets/campaigndetail-bg", 2,
                          info::kCloseLook.picture, info::kCloseLook.scale}) {}

}  // namespace lumora::campaign_page
