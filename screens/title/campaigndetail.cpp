/*
 * Supplies PicturePages with this panel's name, background and close look; paging itself is the
 * base's work.
 */
#include "screens/title/campaigndetail.hpp"

namespace lumora::campaigndetail {

Campaigndetail::Campaigndetail(Game& game)
    : PicturePages(game, {"popupCampaigndetail", "assets/campaigndetail-bg", 2,
                          info::kCloseLook.picture, info::kCloseLook.scale}) {}

}  // namespace lumora::campaigndetail
