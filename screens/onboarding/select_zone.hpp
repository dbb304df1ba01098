#pragma once

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::select_zone {

// One route zone as its button shows it.
struct Zone {
  int zoneid;
  const char* button;
  const char* picture;
  int startProvince;  // the first province of the zone's route
};

// The five zones from top to bottom.
inline constexpr Zone kZones[] = {
    {1, "zone1", "assets/middle-unlock-button.png", 1},
    {2, "zone2", "assets/north-unlock-button.png", 21},
    {3, "zone3", "assets/esaan-unlock-button.png", 37},
    {4, "zone4", "assets/east-unlock-button.png", 57},
    {5, "zone5", "assets/south-unlock-button.png", 64},
};

// "selectrun": the player picks the route zone to run through, and the run begins.
class SelectZone : public GameScreen {
 public:
  explicit SelectZone(Game& game) : GameScreen(game) {}

  void build(engine::Group& view) override;

  void selectZone(const Zone& zone);

 private:
  void onZone(const nlohmann::json& reply);
};

}  // namespace lumora::select_zone
