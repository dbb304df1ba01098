#include "panels/title/how_to_play.hpp"

namespace lumora::how_to_play {

HowToPlay::HowToPlay(Game& game)
    : PicturePages(game, {"popupHowtoplay", "assets/bg-manual", 4, "assets/back-button.png",
                          AppData::resolutionScale - 0.1f}) {}

}  // namespace lumora::how_to_play
