#pragma once

#include <string>
#include <vector>

#include "app/game.hpp"
#include "engine/group.hpp"

namespace lumora::run_screen {

// A friend who runs beside the player on this visit, from load-random.php.
struct RunningFriend {
  std::string friendid;
  int chaid = 0;
};

// The road each zone runs on: "city", "country" or "sea".
std::string roadFor(int zoneid);

// The road and the runners of the run screen. Each is built at the player's speed of the
// moment, so a change of speed rebuilds them all.
class RunAnimation {
 public:
  RunAnimation(Game& game, engine::Group& roadLayer, engine::Group& friendsLayer,
               engine::Group& runnerLayer);

  // The road and the player's runner, and the friends' runners once there are friends.
  void build();
  // Keeps the friends of this visit and adds their runners; only the first two run.
  void setFriends(std::vector<RunningFriend> friends);
  // Removes the road and every runner.
  void remove();
  // updateAnimate: everything again at the current speed, each in its old place.
  void rebuild();

  const std::vector<RunningFriend>& dataFriend() const { return dataFriend_; }

 private:
  void buildFriends();
  void removeFriends();

  Game& game_;
  engine::WeakRef<engine::Group> roadLayer_, friendsLayer_, runnerLayer_;
  engine::WeakRef<engine::Node> road_, player_;
  std::vector<engine::WeakRef<engine::Node>> friends_;
  std::vector<RunningFriend> dataFriend_;
};

}  // namespace lumora::run_screen
