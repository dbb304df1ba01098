/*
 * Configures PicturePages with four manual pages and the shared close look, adding no behaviour.
 */
#include "panels/title/how_to_play.hpp"

namespace lumora::how_to_play {

HowToPlay::HowToPlay(Game& game)
    : PicturePages(game, {"popupHowtoplay", "assets/bg-manual", 4, info::kCloseLook.picture,
                          info::kCloseLook.scale}) {}

}  // namespace lumora::how_to_play
