#include "panels/job.hpp"

namespace lumora::job {

Job::Job(Game& game)
    : QuizPanel(game, {"popupJob", "assets/game-project-bg.png", "backButton",
                       "assets/back-button.png"}) {}

Job& create(Game& game, engine::Group& parent) {
  Job& built = parent.add<Job>(game);
  panel::expose(built, game.popupJob, game.job);
  return built;
}

}  // namespace lumora::job
