#include "panels/job2.hpp"

namespace lumora::job2 {

Job2::Job2(Game& game)
    : QuizPanel(game, {"popupJob2", "assets/game-project-bg.png", "backButton",
                       "assets/back-button.png"}) {}

Job2& create(Game& game, engine::Group& parent) {
  Job2& built = parent.add<Job2>(game);
  panel::expose(built, game.popupJob2, game.job2);
  return built;
}

}  // namespace lumora::job2
