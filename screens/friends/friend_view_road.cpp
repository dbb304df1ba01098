#include "screens/friends/friend_view_road.hpp"

namespace lumora::module_sprite_map_friend {

module_sprite_map::Road& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                                  const std::string& sheet, int frameCount) {
  return module_sprite_map::addImage(game, parent, descriptor, sheet, frameCount,
                                     run_tempo::Pace::Slowest);
}

void removeThis(engine::Node* group) {
  module_sprite_map::removeThis(group);
}

}  // namespace lumora::module_sprite_map_friend
