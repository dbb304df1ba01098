#pragma once

#include "panels/run_panel.hpp"

namespace lumora::shop {

// The shop: tools for gold coins, by kind and page. Built hidden by the run screen.
class Shop : public panel::RunPanel {
 public:
  explicit Shop(Game& game);
};

}  // namespace lumora::shop
