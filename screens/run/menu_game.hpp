#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"

namespace lumora::menu_game {

// The run screen's menu bar: home, map, missions, bag and shop. Its origin is its centre; the
// caller centres it across the content area, 20 units above the bottom.
class MenuGame : public engine::Group, public MenuGameOps {
 public:
  MenuGame(Game& game, std::function<void(const std::string& id)> onButton);

  void disableButton() override;
  void enableButton() override;
  // Takes the bar off the screen; a second call does nothing.
  void remove() override;

  const std::vector<engine::Button*>& buttons() const { return buttons_; }

 private:
  std::vector<engine::Button*> buttons_;
};

// Builds the menu bar and registers it as game.run.menu_game while it exists. Every button calls
// onButton with its id when a touch on it ends or is cancelled.
MenuGame& create(Game& game, engine::Group& parent,
                 std::function<void(const std::string& id)> onButton);

}  // namespace lumora::menu_game
