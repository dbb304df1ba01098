/*
 * Supplies the book for the two pictures assets/bg-prize1.png and assets/bg-prize2.png;
 * PicturePages does the rest.
 */
#include "panels/title/prizes_page.hpp"

namespace lumora::prizes_page {

PrizesPage::PrizesPage(Game& game)
    : PicturePages(game, {"popupPrize", "assets/bg-prize", 2, info::kCloseLook.picture,
                          info::kCloseLook.scale}) {}

}  // namespace lumora::prizes_page
