#include "app/game.hpp"

namespace lumora {

Game::Game(engine::Engine& e, Settings settings, std::unique_ptr<Facebook> fb)
    : engine(e),
      display(e.display()),
      appData(std::move(settings), e.contentArea(), e.device(), e.sound()),
      facebook(std::move(fb)),
      server(e.http(), e.downloads(), appData.settings.HOST,
             [this] { return facebook ? facebook->token() : std::string(); }) {}

void Game::alert(std::string message) {
  alert("Lumora 3", std::move(message));
}

void Game::alert(std::string title, std::string message) {
  engine.alerts().show(std::move(title), std::move(message), {"OK"});
}

void Game::showLoad() {
  if (engine::Group* load = popupLoad.get()) {
    load->visible = true;
    load->toFront();
  }
}

void Game::hideLoad() {
  if (engine::Group* load = popupLoad.get()) load->visible = false;
}

nlohmann::json Game::state() const {
  nlohmann::json opened = nlohmann::json::array();
  for (const auto& url : engine.browser().opened())
    opened.push_back(url);
  return {{"appData",
           {{"me", toJson(appData.me)},
            {"friend", toJson(appData.friend_)},
            {"reg", toJson(appData.reg)},
            {"checkMember", appData.checkMember}}},
          {"sound", {{"playing", appData.playing()}}},
          {"opened", std::move(opened)}};
}

}  // namespace lumora
