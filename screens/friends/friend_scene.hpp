#pragma once

#include <optional>
#include <string>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"
#include "screens/run/friend_strip.hpp"
#include "screens/run/menu_bar.hpp"
#include "screens/run/right_column.hpp"

namespace lumora::friend_run {

// Everything one visit of the friend view shows, built from the friend record: the friend's
// province, road and runner at the slowest pace, the header with the player's own water and
// speed, the friends' strip, the player's coins and the send-water button, and a menu that
// leads back to the run screen. It goes as a whole when the view is left.
class FriendScene : public engine::Group, public ViewFriendOps {
 public:
  explicit FriendScene(Game& game);

  // Builds the layers; starts the strip's friends and the runner's face.
  void build();

  void updateCoin() override;
  // Sends the friend water behind the loading overlay; the server allows once a day.
  void sendWater();
  // The home button: the menu, the strip, the road and the runner go, then the run screen.
  void removeObjectPlayGameFriend();

 private:
  Game& game_;
  std::optional<RightColumn> column_;
  engine::WeakRef<engine::Node> road_, runner_;
  engine::WeakRef<friend_strip::FriendStrip> strip_;
  engine::WeakRef<menu_bar::MenuBar> menu_;
};

}  // namespace lumora::friend_run
