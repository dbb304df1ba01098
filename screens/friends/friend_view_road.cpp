/*
 * Forwards to the run screen's road functions with the pace fixed at Slowest, so callers choose
 * the pictures and frame count but not the speed.
 */
#include "screens/friends/friend_view_road.hpp"

namespace lumora::friend_view_road {

road::Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                     const std::string& sheet, int frameCount) {
  return road::addImage(game, parent, descriptor, sheet, frameCount, run_tempo::Pace::Slowest);
}

void removeThis(engine::Node* group) {
  road::removeThis(group);
}

}  // namespace lumora::friend_view_road
