/*
 * Adds a run menu bar with a single button and reports presses to the caller's onButton by id.
 */
#include "screens/friends/friend_view_menu.hpp"

#include <array>

namespace lumora::friend_view_menu {

namespace {

// FriendScene compares against this id, so both must change together.
constexpr std::array<menu_bar::MenuButton, 1> kButtons{{
    {0.1f, "btn_home", "assets/home-button"},
}};

}  // namespace

menu_bar::MenuBar& create(Game& game, engine::Group& parent,
                          std::function<void(const std::string& id)> onButton) {
  return parent.add<menu_bar::MenuBar>(game, kButtons, std::move(onButton));
}

void remove(menu_bar::MenuBar* menu) {
  if (menu) menu->remove();
}

}  // namespace lumora::friend_view_menu
