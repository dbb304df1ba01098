#include "panels/title/prizes_page.hpp"

namespace lumora::prize {

Prize::Prize(Game& game)
    : PicturePages(game, {"popupPrize", "assets/bg-prize", 2, "assets/back-button.png",
                          AppData::resolutionScale}) {}

}  // namespace lumora::prize
