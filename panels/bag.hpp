#pragma once

#include "panels/run_panel.hpp"

namespace lumora::bag {

// The bag: the tools the player holds, by kind and page; items can be used from it. Built hidden by
// the run screen.
class Bag : public panel::RunPanel {
 public:
  explicit Bag(Game& game);
};

}  // namespace lumora::bag
