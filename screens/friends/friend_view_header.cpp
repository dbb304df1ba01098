/*
 * Adds the run header using the friend record's provincestart, so the record must be filled before
 * create() is called.
 */
#include "screens/friends/friend_view_header.hpp"

namespace lumora::friend_view_header {

run_header::RunHeader& create(Game& game, engine::Group& parent) {
  return parent.add<run_header::RunHeader>(
      game, run_header::Stretch{game.appData.friend_.provincestart, std::nullopt});
}

}  // namespace lumora::friend_view_header
