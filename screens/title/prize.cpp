/*
 * Sets up a two-page picture book from assets/bg-prize1.png and assets/bg-prize2.png.
 */
#include "screens/title/prize.hpp"

namespace lumora::prize {

Prize::Prize(Game& game)
    : PicturePages(game, {"popupPrize", "assets/bg-prize", 2, "assets/back-button.png",
                          AppData::resolutionScale}) {}

}  // namespace lumora::prize
