#include "panels/mission.hpp"

namespace lumora::mission {

Mission::Mission(Game& game)
    : Panel(game, {"popupMission", "assets/mission-bg.png", "backButton", "assets/ok-button.png"}) {
}

Mission& create(Game& game, engine::Group& parent) {
  Mission& built = parent.add<Mission>(game);
  panel::expose(built, game.popupMission, game.mission);
  return built;
}

}  // namespace lumora::mission
