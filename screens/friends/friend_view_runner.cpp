#include "screens/friends/friend_view_runner.hpp"

namespace lumora::module_sprite_friend {

module_sprite::Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                                const std::string& sheet, const std::string& fbid) {
  return module_sprite::addImage(game, parent, descriptor, sheet, fbid,
                                 {.chaid = 0, .pace = run_tempo::Pace::Slowest});
}

void removeThis(engine::Node* group) {
  module_sprite::removeThis(group);
}

}  // namespace lumora::module_sprite_friend
