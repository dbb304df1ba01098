#pragma once

#include "app/panel.hpp"

namespace lumora::doctor_links {

// The doctor links: seven dental and health advice sites, each opened in the browser. The panel
// stays open while the player visits them.
class DoctorLinks : public Panel {
 public:
  explicit DoctorLinks(Game& game);

 private:
  void onClose();
};

}  // namespace lumora::doctor_links
