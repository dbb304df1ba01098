/*
 * Hands the quiz panel base its name, background and back button.
 */
#include "panels/job.hpp"

namespace lumora::job {

Job::Job(Game& game)
    : QuizPanel(game, {"popupJob", "assets/game-project-bg.png", "backButton",
                       "assets/back-button.png"}) {}

}  // namespace lumora::job
