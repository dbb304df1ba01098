#pragma once

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"

namespace lumora::head_game {

// The run screen's header: water ("Energy"), speed ("Speed", its bar and the number in km/h) and
// the provinces where the current stretch starts and ends. Its origin is its centre; the caller
// centres it across the content area, 20 units below the top.
class HeadGame : public engine::Group, public HeadGameOps {
 public:
  explicit HeadGame(Game& game);

  // Redraw from the current speed and water of the player, without rebuilding the header.
  void updateSpeed() override;
  void updateWater() override;

  const engine::Image& waterBar() const { return *waterBar_; }
  const engine::Image& speedBar() const { return *speedBar_; }
  const engine::Text& speedNumber() const { return *speedNumber_; }

 private:
  void placeSpeed();

  Game& game_;
  engine::Group* waterSlot_ = nullptr;
  engine::Group* speedSlot_ = nullptr;
  engine::Image* waterBar_ = nullptr;
  engine::Image* speedBar_ = nullptr;
  engine::Text* speedLabel_ = nullptr;
  engine::Text* speedNumber_ = nullptr;
  engine::Text* speedUnit_ = nullptr;
};

// Builds the header and registers it as game.run.head_game while it exists.
HeadGame& create(Game& game, engine::Group& parent);

}  // namespace lumora::head_game
