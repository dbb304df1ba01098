#include "panels/title/prizes_page.hpp"

namespace lumora::prizes_page {

PrizesPage::PrizesPage(Game& game)
    : PicturePages(game, {"popupPrize", "assets/bg-prize", 2, "assets/back-button.png",
                          AppData::resolutionScale}) {}

}  // namespace lumora::prizes_page
