#include "screens/friends/friend_view_menu.hpp"

#include <array>

namespace lumora::menu_game_friend {

namespace {

constexpr std::array<menu_game::MenuButton, 1> kButtons{{
    {0.1f, "btn_home", "assets/home-button"},
}};

}  // namespace

menu_game::MenuGame& create(Game& game, engine::Group& parent,
                            std::function<void(const std::string& id)> onButton) {
  return parent.add<menu_game::MenuGame>(game, kButtons, std::move(onButton));
}

void remove(menu_game::MenuGame* menu) {
  if (menu) menu->remove();
}

}  // namespace lumora::menu_game_friend
