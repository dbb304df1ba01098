#include "panels/knowledge.hpp"

namespace lumora::knowledge {

Knowledge::Knowledge(Game& game)
    : QuizPanel(game, {"popupKnowledge", "assets/knowhow-bg.png", "backButton",
                       "assets/back-button.png"}) {}

Knowledge& create(Game& game, engine::Group& parent) {
  Knowledge& built = parent.add<Knowledge>(game);
  panel::expose(built, game.popupKnowledge, game.knowledge);
  return built;
}

}  // namespace lumora::knowledge
