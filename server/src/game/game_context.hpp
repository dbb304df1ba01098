#pragma once

#include <string>

#include "content/content.hpp"
#include "game/clock.hpp"
#include "game/random.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// The fixed ids the app's settings use for the Facebook application and the sponsor page.
struct FacebookIds {
  std::string appId = "1000000000001";
  std::string pageId = "1000000000002";
  // The stand-in signs this user in when a login names none.
  std::string defaultUser = "100000000000001";
};

// What every rule reads, which nothing changes during a request (the content changes only
// between requests, by an operator's edit), and the clock and the random source the rules draw
// on.
struct GameContext {
  const Content& content;
  const Settings& settings;
  const Clock& clock;
  const FacebookIds& facebook;
  RandomSource& random;
};

}  // namespace lumora::server
