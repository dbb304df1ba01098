/*
 * Only hands PicturePages its settings for the prize panel; no behaviour is added here.
 */
#include "screens/title/prize.hpp"

namespace lumora::prize {

Prize::Prize(Game& game)
    : PicturePages(game, {"popupPrize", "assets/bg-prize", 2, info::kCloseLook.picture,
                          info::kCloseLook.scale}) {}

}  // namespace lumora::prize
