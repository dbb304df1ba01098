#pragma once

#include <span>

#include "app/game.hpp"

namespace lumora::playGame {

// One of the run screen's popup panels: where the game keeps it, how it is built, and the
// button that opens it (none for a panel that the screen or another panel opens).
struct PanelRow {
  engine::WeakRef<Panel> RunModules::*slot;
  PanelFactory create;
  const char* opener;
};

// The run screen's panels in the order they are stacked, bottom to top.
std::span<const PanelRow> runPanels();

}  // namespace lumora::playGame
