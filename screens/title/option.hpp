#pragma once

#include <vector>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/group.hpp"

namespace lumora::option {

// The options panel of the title screen. For now it holds its background and the back button,
// which gives the title screen its buttons back and hides the panel.
class Option : public engine::Group, public OptionOps {
 public:
  explicit Option(Game& game) : game_(game) {}

  // Freeze and release every button of the panel (while an information page is open over it).
  void disableButton() override;
  void enableButton() override;

 private:
  friend Option& create(Game& game, engine::Group& parent);
  void build();
  void onBack();

  Game& game_;
  std::vector<engine::WeakRef<engine::Button>> buttons_;
};

// Builds the panel hidden in parent and registers it as game.option and game.popupOption.
Option& create(Game& game, engine::Group& parent);

}  // namespace lumora::option
