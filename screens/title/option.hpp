#pragma once

#include "app/panel.hpp"

namespace lumora::option {

// The options panel of the title screen. For now it holds its background and the back button,
// which gives the title screen its buttons back and hides the panel.
class Option : public Panel {
 public:
  explicit Option(Game& game);

 private:
  void onBack();
};

}  // namespace lumora::option
