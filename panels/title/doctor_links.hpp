#pragma once

#include "app/panel.hpp"

namespace lumora::talkdoctor {

// The doctor links: seven dental and health advice sites, each opened in the browser. The panel
// stays open while the player visits them.
class Talkdoctor : public Panel {
 public:
  explicit Talkdoctor(Game& game);

 private:
  void onClose();
};

}  // namespace lumora::talkdoctor
