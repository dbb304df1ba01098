#pragma once

#include "app/panel.hpp"

namespace lumora::donatedetail {

// A fixed page about the donation, closed by its back button (onClose).
class Donatedetail : public Panel {
 public:
  explicit Donatedetail(Game& game);
};

}  // namespace lumora::donatedetail
