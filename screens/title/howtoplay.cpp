/*
 * Only hands PicturePages its settings for the how-to-play panel; no behaviour is added here.
 */
#include "screens/title/howtoplay.hpp"

namespace lumora::howtoplay {

Howtoplay::Howtoplay(Game& game)
    : PicturePages(game, {"popupHowtoplay", "assets/bg-manual", 4, info::kCloseLook.picture,
                          info::kCloseLook.scale}) {}

}  // namespace lumora::howtoplay
