#pragma once

#include <functional>
#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "screens/run/menu_bar.hpp"

namespace lumora::friend_view_menu {

// The menu bar of a friend's run: the run screen's bar with its home button alone, in the home
// button's place. Nothing freezes it, so it is not registered.
menu_bar::MenuBar& create(Game& game, engine::Group& parent,
                          std::function<void(const std::string& id)> onButton);
// Removes the bar; null does nothing.
void remove(menu_bar::MenuBar* menu);

}  // namespace lumora::friend_view_menu
