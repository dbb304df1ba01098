#pragma once

#include "engine/browser.hpp"

namespace engine::sdl {

// Opens addresses in the desktop's or phone's own browser.
class SystemBrowser : public Browser {
 protected:
  void launch(const std::string& url) override;
};

}  // namespace engine::sdl
