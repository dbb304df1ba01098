#pragma once

#include "panels/run_panel.hpp"

namespace lumora::mission {

// The missions panel: the tools the current province's mission needs, and handing it in. Built
// hidden by the run screen.
class Mission : public panel::RunPanel {
 public:
  explicit Mission(Game& game);
};

}  // namespace lumora::mission
