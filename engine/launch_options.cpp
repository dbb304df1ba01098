#include "engine/launch_options.hpp"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

bool parseScreen(std::string_view text, DeviceInfo& device) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  try {
    const int w = std::stoi(std::string(text.substr(0, x)));
    const int h = std::stoi(std::string(text.substr(x + 1)));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    device.screenWidth = w;
    device.screenHeight = h;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "lumora";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "lumora";
  }
  return std::filesystem::temp_directory_path() / "lumora";
}

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv,
                                                std::string& error) {
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = "The option " + std::string(arg) + " needs a value.";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--automation") {
      o.automation = true;
    } else if (arg == "--host" || arg == "--graph" || arg == "--fb-user" || arg == "--device" ||
               arg == "--screen" || arg == "--platform" || arg == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (arg == "--host") o.host = *v;
      if (arg == "--graph") o.graph = *v;
      if (arg == "--fb-user") o.fbUser = *v;
      if (arg == "--device") o.device.model = *v;
      if (arg == "--platform") o.device.platform = *v;
      if (arg == "--data-dir") o.dataDir = *v;
      if (arg == "--screen" && !parseScreen(*v, o.device)) {
        error = "The screen size must look like 540x960.";
        return std::nullopt;
      }
      if ((arg == "--host" || arg == "--graph") && (v->empty() || v->back() != '/')) {
        error = "The address given to " + std::string(arg) + " must end in \"/\".";
        return std::nullopt;
      }
    } else {
      error = "Unknown option " + std::string(arg) + ".";
      return std::nullopt;
    }
  }
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  return o;
}

}  // namespace engine
