#include "screens/friends/friend_view_header.hpp"

namespace lumora::head_game_friend {

head_game::HeadGame& create(Game& game, engine::Group& parent) {
  return parent.add<head_game::HeadGame>(
      game, head_game::Stretch{game.appData.friend_.provincestart, std::nullopt});
}

}  // namespace lumora::head_game_friend
