#pragma once

#include "app/panel.hpp"

namespace lumora::campaign_closed {

// The closed-campaign panel: one full-screen picture and no buttons. Once shown it stays, and
// the title screen beneath it keeps its buttons disabled.
class CampaignClosed : public Panel {
 public:
  explicit CampaignClosed(Game& game) : Panel(game, "popupCloseapp", "assets/bg-close.png") {}
};

}  // namespace lumora::campaign_closed
