/*
 * Supplies the quiz panel base with the knowledge card's name, pictures and back button.
 */
#include "panels/knowledge.hpp"

namespace lumora::knowledge {

Knowledge::Knowledge(Game& game)
    : QuizPanel(game, {"popupKnowledge", "assets/knowhow-bg.png", "backButton",
                       "assets/back-button.png"}) {}

}  // namespace lumora::knowledge
