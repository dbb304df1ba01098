#include "engine/launch_options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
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

// "usage: lumora [--headless] [--host URL] ..." from the options themselves, then the table.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::ostringstream out;
    out << "usage: " << name;
    for (const CLI::Option* o : app->get_options()) {
      if (o == app->get_help_ptr()) continue;
      out << " [" << o->get_name(false, true);
      if (!o->get_type_name().empty()) out << " " << o->get_type_name();
      out << "]";
    }
    out << "\n";
    return out.str();
  }
};

void addOptions(CLI::App& cli, LaunchOptions& o) {
  const DeviceInfo device;
  cli.add_flag("--headless", o.headless, "no window; needs --automation to be played");
  cli.add_flag("--automation", o.automation,
               "read one JSON command a line on standard input and answer each with one JSON "
               "line on standard output; the clock is virtual");
  cli.add_option("--device", o.device.model, "the device model to act as")
      ->type_name("MODEL")
      ->default_str(device.model);
  cli.add_option_function<std::string>(
         "--screen",
         [&o](const std::string& text) {
           if (auto bad = parseScreen(text, o.device)) throw CLI::ValidationError(*bad);
         },
         "the screen size in pixels, each side from 1 to " + std::to_string(maxScreenSide))
      ->type_name("WxH")
      ->default_str(std::to_string(device.screenWidth) + "x" + std::to_string(device.screenHeight));
  cli.add_option("--platform", o.device.platform, "the platform name to act as")
      ->type_name("NAME")
      ->default_str(device.platform);
  cli.add_option("--data-dir", o.dataDir, "the folder for documents, caches and temporary files")
      ->type_name("DIR")
      ->default_str(defaultDataDir().string());
}

// CLI11 names the option first in its messages ("--graph: 1 required TEXT missing").
std::string optionNamed(const std::string& message) {
  return message.substr(0, message.find(':'));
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

CommandLine::CommandLine(const std::string& program) : cli_(std::make_unique<CLI::App>()) {
  cli_->name(program);
  cli_->formatter(std::make_shared<UsageFormatter>());
  cli_->set_help_flag("-h,--help", "print this and exit");
  // Unknown words are told apart below, in our own sentence.
  cli_->allow_extras();
  addOptions(*cli_, options_);
}

CommandLine::~CommandLine() = default;

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv, std::string& text) {
  try {
    cli_->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    text = cli_->help();
    return Outcome::Help;
  } catch (const CLI::ArgumentMismatch& e) {
    text = "The option " + optionNamed(e.what()) + " needs a value.";
    return Outcome::Refused;
  } catch (const CLI::ValidationError& e) {
    // Our own checks throw the whole sentence; CLI11 puts the option's name before it.
    const std::string what = e.what();
    const auto colon = what.find(": ");
    text = colon == std::string::npos || what.rfind("--", 0) != 0 ? what : what.substr(colon + 2);
    return Outcome::Refused;
  } catch (const CLI::ParseError& e) {
    text = e.what();
    return Outcome::Refused;
  }
  if (!cli_->remaining().empty()) {
    text = "Unknown option " + cli_->remaining().front() + ".";
    return Outcome::Refused;
  }
  // Without a window nothing but automation commands can move the game on.
  if (options_.headless && !options_.automation) {
    text =
        "--headless needs --automation: with no window the game is played by JSON commands on "
        "standard input.";
    return Outcome::Refused;
  }
  if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
  return Outcome::Run;
}

std::optional<int> CommandLine::parseOrStop(int argc, const char* const* argv) {
  std::string text;
  switch (parse(argc, argv, text)) {
    case Outcome::Help:
      std::cout << text;
      return 0;
    case Outcome::Refused:
      std::cerr << cli_->get_name() << ": " << text << "\n"
                << "Try " << cli_->get_name() << " --help.\n";
      return 2;
    case Outcome::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace engine
