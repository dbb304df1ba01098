/*
 * Turns the command line into LaunchOptions and writes the help text. parseLaunchOptions() reads
 * the arguments from left to right and stops at the first mistake, leaving one sentence in error
 * and returning nothing; a repeated option overrides the earlier one. The rule that ties two
 * options together, and the default data folder, wait until the loop is done, so the order of
 * options does not matter to them.
 */
#include "engine/launch_options.hpp"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

constexpr int maxScreenSide = 16384;

// A whole decimal number and nothing else, or nothing; one too large for an int reads as the
// largest, so that it is refused as too large rather than as malformed.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  // The end is tested first because from_chars() runs past all the digits even when the number is
  // too large. 540px stops at p and is malformed; 99999999999 is read to its end and becomes the
  // largest int; empty text passes the end test but is refused by the last check.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// Reads WxH into the device; on a bad size returns the sentence to show.
std::optional<std::string> parseScreen(std::string_view text, DeviceInfo& device) {
  // Splits at the first x, so 540x960x2 leaves 960x2 for the height, which is not a whole number.
  // Without an x both sides are empty and the first message is returned.
  const auto x = text.find('x');
  const auto w = x == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(0, x));
  const auto h = x == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(x + 1));
  if (!w || !h) return "The screen size must be width x height in pixels, like 540x960.";
  const std::string range = std::to_string(maxScreenSide);
  // A minus sign does parse, so -5 is caught here rather than above.
  if (*w < 1 || *h < 1 || *w > maxScreenSide || *h > maxScreenSide) {
    return "The screen size must be at most " + range + "x" + range +
           " pixels, each side from 1 to " + range + ".";
  }
  // Written only once both sides have passed, so a refused size leaves the device as it was.
  device.screenWidth = *w;
  device.screenHeight = *h;
  return std::nullopt;
}

}  // namespace

std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "lumora";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "lumora";
  }
  return std::filesystem::temp_directory_path() / "lumora";
}

std::string launchUsage(std::string_view program, const UsageDefaults& defaults) {
  // Its default values are the ones the help text prints for model, screen and platform.
  const DeviceInfo device;
  // As wide as the program name, so the second usage line starts under the first one's options.
  const std::string pad(program.size(), ' ');
  std::ostringstream out;
  out << "usage: " << program
      << " [--headless --automation] [--host URL] [--graph URL] [--fb-user ID]\n"
      << "       " << pad
      << " [--device MODEL] [--screen WxH] [--platform NAME] [--data-dir DIR]\n\n"
      << "  --headless        no window; needs --automation to be played\n"
      << "  --automation      read one JSON command a line on standard input and answer each\n"
      << "                    with one JSON line on standard output; the clock is virtual\n"
      << "  --host URL        the game server's address, ending in \"/\"\n"
      << "                    (default " << defaults.host << ")\n"
      << "  --graph URL       the Facebook service's address, ending in \"/\"\n"
      << "                    (default " << defaults.graph << ")\n"
      << "  --fb-user ID      the account the Facebook stand-in signs in\n"
      << "  --device MODEL    the device model to act as (default \"" << device.model << "\")\n"
      << "  --screen WxH      the screen size in pixels, each side from 1 to " << maxScreenSide
      << " (default " << device.screenWidth << "x" << device.screenHeight << ")\n"
      << "  --platform NAME   the platform name to act as (default \"" << device.platform << "\")\n"
      << "  --data-dir DIR    the folder for documents, caches and temporary files\n"
      << "                    (default " << defaultDataDir().string() << ")\n"
      << "  --help            print this and exit\n";
  return out.str();
}

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv,
                                                std::string& error) {
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Steps i onto the value, so the loop does not read it again as an option. The next argument
    // is taken as it stands, even one that begins with dashes.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = "The option " + std::string(arg) + " needs a value.";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      // Returns before later arguments are checked and before dataDir gets its default.
      o.help = true;
      return o;
    } else if (arg == "--headless") {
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
      if (arg == "--screen") {
        if (auto bad = parseScreen(*v, o.device)) {
          error = *bad;
          return std::nullopt;
        }
      }
      // Checks given values only, not the defaults. The empty test must come first, since back()
      // on an empty string is undefined.
      if ((arg == "--host" || arg == "--graph") && (v->empty() || v->back() != '/')) {
        error = "The address given to " + std::string(arg) + " must end in \"/\".";
        return std::nullopt;
      }
    } else {
      error = "Unknown option " + std::string(arg) + ".";
      return std::nullopt;
    }
  }
  // Without a window nothing but automation commands can move the game on.
  if (o.headless && !o.automation) {
    error =
        "--headless needs --automation: with no window the game is played by JSON commands "
        "on standard input.";
    return std::nullopt;
  }
  // An empty --data-dir value also ends up here and gets the default folder.
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  return o;
}

}  // namespace engine
