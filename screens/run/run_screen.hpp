#pragma once

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::run_screen {

class RunScene;

// The run screen, the hub of the game. Every entry asks for the player's run and builds the
// whole scene anew; every leave removes all of it.
class RunScreen : public GameScreen {
 public:
  explicit RunScreen(Game& game) : GameScreen(game) {}

  void show() override;
  void leave() override;

 private:
  void loadMyData();
  void onMyData(const nlohmann::json& reply);
  // The scene is still empty: the player chooses between another try and the title screen.
  void offerWayOn();
  void goHome();

  engine::WeakRef<RunScene> scene_;
};

}  // namespace lumora::run_screen
