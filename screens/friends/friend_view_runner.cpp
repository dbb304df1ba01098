/*
 * Forwards to the run screen's runner functions with chaid 0 and the slowest pace; which character
 * appears depends on the sheet the caller names.
 */
#include "screens/friends/friend_view_runner.hpp"

namespace lumora::friend_view_runner {

runner::Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                         const std::string& sheet, const std::string& fbid) {
  return runner::addImage(game, parent, descriptor, sheet, fbid,
                          {.chaid = 0, .pace = run_tempo::Pace::Slowest});
}

void removeThis(engine::Node* group) {
  runner::removeThis(group);
}

}  // namespace lumora::friend_view_runner
