#pragma once

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::friend_run {

class FriendScene;

// The friend view: a friend's run, shown the way the run screen shows the player's own. Every
// entry (always through switchfriend) asks for the friend's run and builds the whole view anew;
// every leave removes all of it.
class FriendRunScreen : public GameScreen {
 public:
  explicit FriendRunScreen(Game& game) : GameScreen(game) {}

  void show() override;
  void leave() override;

 private:
  void loadFriendData();
  void onFriendData(const nlohmann::json& reply);
  // The view is still empty and has no menu: the player chooses between another try and the
  // run screen.
  void offerWayBack();
  void backToRun();

  engine::WeakRef<FriendScene> scene_;
};

}  // namespace lumora::friend_run
