#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/sprite.hpp"

namespace lumora::module_sprite {

// One runner: the character's running animation centred on the group's origin, smoke at its
// feet at top speed and, once downloaded, the person's face bobbing above the head. The tempo
// comes from the player's speed when the runner is built; the bob reads it anew at every leg.
class Runner : public engine::Group {
 public:
  Runner(Game& game, const std::string& descriptor, const std::string& sheet,
         const std::string& fbid, int chaid);

  // Null when the sheet could not be read, there is no smoke, or no face has arrived.
  engine::Sprite* body() const { return body_; }
  engine::Sprite* smoke() const { return smoke_; }
  engine::Image* face() const { return face_; }

 private:
  void addSmoke();
  void fetchFace(const std::string& fbid);
  void showFace(const std::string& file);
  void bob();

  Game& game_;
  engine::Sprite* body_ = nullptr;
  engine::Sprite* smoke_ = nullptr;
  engine::Image* face_ = nullptr;
};

// Builds a runner of character chaid ("assets/char/char" + chaid + ".json" and ".png") with the
// face of the Facebook user fbid. The caller places and scales the group.
Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                 const std::string& sheet, const std::string& fbid, int chaid);
// Removes a runner with everything it runs; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::module_sprite
