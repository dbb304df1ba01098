#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"

namespace lumora::module_sprite_map {

// The road running towards the viewer, centred on the group's origin, at the player's speed
// when it is built.
class Road : public engine::Group {
 public:
  Road(Game& game, const std::string& descriptor, const std::string& sheet, int frameCount);

  // Null when the sheet could not be read.
  engine::Sprite* animation() const { return animation_; }

 private:
  engine::Sprite* animation_ = nullptr;
};

// Builds a road from its sheet ("assets/road/city.json" and ".png"), playing frames 1 to
// frameCount.
Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
               const std::string& sheet, int frameCount);
// Removes a road; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::module_sprite_map
