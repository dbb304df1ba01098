#include "app/settings.hpp"

namespace lumora {

Settings Settings::from(const engine::LaunchOptions& options) {
  Settings s;
  // The development server is the game's web site too.
  if (options.host) s.HOST = s.publicSite = *options.host;
  if (options.graph) s.graph = *options.graph;
  if (options.fbUser) s.fbUser = *options.fbUser;
  return s;
}

}  // namespace lumora
