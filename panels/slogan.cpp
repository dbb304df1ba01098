/*
 * Sets up the slogan quiz panel with its background and back button.
 */
#include "panels/slogan.hpp"

namespace lumora::slogan {

Slogan::Slogan(Game& game)
    : QuizPanel(game, {"popupSlogan", "assets/game-province-bg.png", "backButton",
                       "assets/back-button.png"}) {}

}  // namespace lumora::slogan
