#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/sprite.hpp"
#include "screens/run/run_tempo.hpp"

namespace lumora::runner {

// How a runner is drawn. The run screen's runners stand by their character's offset and take the
// player's speed; a friend's run shows its runner without an offset at the slowest pace.
struct Options {
  int chaid = 0;  // the character whose offset applies; 0 for none
  run_tempo::Pace pace = run_tempo::Pace::PlayerSpeed;
};

// One runner: the character's running animation centred on the group's origin, smoke at its
// feet at top speed and, once downloaded, the person's face bobbing above the head. The tempo
// comes from the pace when the runner is built; the bob reads it anew at every leg.
class Runner : public engine::Group {
 public:
  Runner(Game& game, const std::string& descriptor, const std::string& sheet,
         const std::string& fbid, Options options);

  // Null when the sheet could not be read, there is no smoke, or no face has arrived.
  engine::Sprite* body() const { return body_; }
  engine::Sprite* smoke() const { return smoke_; }
  engine::Image* face() const { return face_; }

 private:
  void addSmoke();
  void fetchFace(const std::string& fbid);
  void showFace(const std::string& file);
  void bob();
  double speed() const;

  Game& game_;
  run_tempo::Pace pace_;
  engine::Sprite* body_ = nullptr;
  engine::Sprite* smoke_ = nullptr;
  engine::Image* face_ = nullptr;
  // The top of the face's bob: 105 above the origin, or lower where the figure is shorter.
  float faceHigh_ = -105;
};

// Builds a runner from its sheet ("assets/char/char" + chaid + ".json" and ".png") with the face
// of the Facebook user fbid. The caller places and scales the group.
Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                 const std::string& sheet, const std::string& fbid, Options options);
// Removes a runner with everything it runs; null does nothing.
void removeThis(engine::Node* group);

}  // namespace lumora::runner
