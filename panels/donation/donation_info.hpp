#pragma once

#include "app/panel.hpp"

namespace lumora::donation_info {

// A fixed page about the donation, closed by its back button (onClose).
class DonationInfo : public Panel {
 public:
  explicit DonationInfo(Game& game);
};

}  // namespace lumora::donation_info
