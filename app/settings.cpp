#include "app/settings.hpp"

namespace lumora {

Settings Settings::from(const engine::LaunchOptions& options) {
  Settings s;
  if (options.host) s.HOST = *options.host;
  if (options.graph) s.graph = *options.graph;
  if (options.fbUser) s.fbUser = *options.fbUser;
  return s;
}

}  // namespace lumora
