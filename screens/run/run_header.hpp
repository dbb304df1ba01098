#pragma once

#include <optional>
#include <string>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"

namespace lumora::run_header {

// "waterbar-0" at 0 or less, then one picture for each quarter started; the full bar above 100.
std::string waterBarFile(double water);
// The bar of the next step of ten at or above the speed, between 10 and 40.
std::string speedBarFile(double speed);

// The province names a header shows under its bars: where the stretch starts, at the left, and
// where it ends, at the right (a friend's run shows no end).
struct Stretch {
  std::string start;
  std::optional<std::string> end;
};

// The run screen's header: the player's water ("Energy") and speed ("Speed", its bar and the
// number in km/h) and the provinces of a stretch. Its origin is its centre; the caller centres it
// across the content area, 20 units below the top.
class RunHeader : public engine::Group, public HeadGameOps {
 public:
  RunHeader(Game& game, const Stretch& stretch);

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

// Builds the header of the player's own stretch and registers it as game.run.head_game while it
// exists.
RunHeader& create(Game& game, engine::Group& parent);

}  // namespace lumora::run_header
