/*
 * Passes the mission panel's name, pictures and close button to its base.
 */
#include "panels/mission.hpp"

namespace lumora::mission {

Mission::Mission(Game& game)
    : RunPanel(game,
               {"popupMission", "assets/mission-bg.png", "backButton", "assets/ok-button.png"}) {}

}  // namespace lumora::mission
