/*
 * Builds a quiz panel with the project background under the name popupJob2.
 */
#include "panels/job2.hpp"

namespace lumora::job2 {

Job2::Job2(Game& game)
    : QuizPanel(game, {"popupJob2", "assets/game-project-bg.png", "backButton",
                       "assets/back-button.png"}) {}

}  // namespace lumora::job2
