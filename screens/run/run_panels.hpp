#pragma once

#include <span>

#include "app/game.hpp"

namespace lumora::run_screen {

// The run screen's panels in the order they are stacked, bottom to top.
std::span<const PanelRow<RunModules>> runPanels();

}  // namespace lumora::run_screen
