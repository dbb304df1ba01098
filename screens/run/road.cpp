/*
 * Plays a looping stretch of road at a tempo picked once, at construction. The constructor loads
 * the sheet, prepares a sequence for every tempo in the table and starts the one that fits the
 * pace.
 */
#include "screens/run/road.hpp"

namespace lumora::road {

Road::Road(Game& game, const std::string& descriptor, const std::string& sheet, int frameCount,
           run_tempo::Pace pace) {
  auto frames = game.display.sheet(descriptor, sheet);
  // Without frames the group stays empty and animation_ stays null, so users of animation() must
  // check it.
  if (!frames) return;
  std::vector<engine::SpriteSequence> sequences;
  // Each sequence is named after its tempo's speed and plays the same frames, differing only in
  // duration; sequenceFor has to return one of these names.
  for (const auto& t : run_tempo::kTempos)
    sequences.push_back({std::to_string(t.speed), 1, frameCount, t.roadMs, 0});
  animation_ = &game.display.sprite(*this, std::move(frames), std::move(sequences));
  // Later changes of me.speed do not reach this sprite; the road has to be built again.
  animation_->setSequence(
      run_tempo::sequenceFor(run_tempo::paceSpeed(pace, game.appData.me.speed)));
  animation_->play();
}

Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
               const std::string& sheet, int frameCount, run_tempo::Pace pace) {
  return parent.add<Road>(game, descriptor, sheet, frameCount, pace);
}

void removeThis(engine::Node* group) {
  if (group) group->removeSelf();
}

}  // namespace lumora::road
