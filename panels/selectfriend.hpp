#pragma once

#include "panels/run_panel.hpp"

namespace lumora::selectfriend {

// The friend selection panel: friends to ask for a mission's tool. Built hidden by the run screen.
class SelectFriend : public panel::RunPanel {
 public:
  explicit SelectFriend(Game& game);
};

}  // namespace lumora::selectfriend
