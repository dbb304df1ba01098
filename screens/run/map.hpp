#pragma once

#include <vector>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::map {

// The province map: the zone's map picture, a flag on every province the player has run
// through and the player's figure where the player is now. It is built anew on every opening,
// so it always shows the list the server has now.
class Map : public GameScreen {
 public:
  explicit Map(Game& game) : GameScreen(game) {}

  void show() override;
  void leave() override;

 private:
  void loadProvince();
  // The flags of `ran` and, above them, the figure, on the map of the player's zone.
  void setupFlag(const std::vector<int>& ran);
  void goBack();
};

}  // namespace lumora::map
