#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "screens/run/run_tempo.hpp"

namespace lumora::road {

// The road running towards the viewer, centred on the group's origin, at the pace's speed when it
// is built (the player's on the run screen, the slowest on a friend's run).
class Road : public engine::Group {
 public:
  Road(Game& game, const std::string& descriptor, const std::string& sheet, int frameCount,
       run_tempo::Pace pace = run_tempo::Pace::PlayerSpeed);

  // Null when the sheet could not be read.
  engine::Sprite* animation() const { return animation_; }

 private:
  engine::Sprite* animation_ = nullptr;
};

// Builds a road from its sheet ("assets/road/city.json" and ".png"), playing frames 1 to
// frameCount.
Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
               const std::string& sheet, int frameCount,
               run_tempo::Pace pace = run_tempo::Pace::PlayerSpeed);
// Removes a road; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::road
