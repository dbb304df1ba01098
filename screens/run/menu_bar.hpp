#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"

namespace lumora::menu_bar {

// One button of a menu bar.
struct MenuButton {
  float share;  // of the content width, at the button's centre
  const char* id;
  const char* picture;  // without ".png"; the pressed one adds "2"
};

// The run screen's five: home, map, missions, bag and shop.
std::span<const MenuButton> runButtons();

// A menu bar: its background and a row of buttons. Its origin is its centre; the caller centres
// it across the content area, 20 units above the bottom.
class MenuBar : public engine::Group, public MenuGameOps {
 public:
  MenuBar(Game& game, std::span<const MenuButton> entries,
          std::function<void(const std::string& id)> onButton);

  void disableButton() override;
  void enableButton() override;
  // Takes the bar off the screen; a second call does nothing.
  void remove() override;

  const std::vector<engine::Button*>& buttons() const { return buttons_; }

 private:
  std::vector<engine::Button*> buttons_;
};

// Builds the run screen's menu bar and registers it as game.run.menu_game while it exists. Every
// button calls onButton with its id when a touch on it ends or is cancelled.
MenuBar& create(Game& game, engine::Group& parent,
                std::function<void(const std::string& id)> onButton);

}  // namespace lumora::menu_bar
