// The game's settings as the command line overrides them.
#include "app/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/launch_options.hpp"

namespace lumora {
namespace {

// args is a copy, so putting the program's name in front, where argv[0] belongs, leaves the
// caller's list alone. The options are bound to settings before the parse, which writes the values
// and fills text with the help or the refusal.
engine::CommandLine::Outcome parse(Settings& settings, std::vector<const char*> args,
                                   std::string& text) {
  engine::CommandLine line("lumora");
  addSettingOptions(line.cli(), settings);
  args.insert(args.begin(), "lumora");
  return line.parse(static_cast<int>(args.size()), args.data(), text);
}

TEST(SettingOptionsTest, TheAddressesAndTheAccountOverrideTheDefaults) {
  Settings s;
  std::string text;
  ASSERT_EQ(parse(s, {"--host", "http://h/", "--graph", "http://g/", "--fb-user", "7"}, text),
            engine::CommandLine::Outcome::Run)
      << text;
  EXPECT_EQ(s.HOST, "http://h/");
  EXPECT_EQ(s.publicSite, "http://h/") << "the development server is the game's web site too";
  EXPECT_EQ(s.graph, "http://g/");
  EXPECT_EQ(s.fbUser, "7");
  // An option not given leaves its setting at the default, read from a fresh Settings so that the
  // test holds when the default changes.
  EXPECT_EQ(s.appId, Settings{}.appId);
}

TEST(SettingOptionsTest, HelpShowsTheDefaultAddresses) {
  Settings s;
  std::string text;
  ASSERT_EQ(parse(s, {"--help"}, text), engine::CommandLine::Outcome::Help);
  EXPECT_NE(text.find("[--host URL] [--graph URL] [--fb-user ID]"), std::string::npos) << text;
  EXPECT_NE(text.find(Settings{}.graph), std::string::npos) << text;
}

TEST(SettingOptionsTest, AnAddressMustEndInASlashAndNeedsAValue) {
  // Each row starts from fresh settings. The last row shows a missing value told apart from an
  // address without its final slash.
  for (const auto& [args, says] : std::vector<std::pair<std::vector<const char*>, std::string>>{
           {{"--host", "http://h"}, "The address given to --host must end in \"/\"."},
           {{"--graph", ""}, "The address given to --graph must end in \"/\"."},
           {{"--graph"}, "The option --graph needs a value."}}) {
    Settings s;
    std::string text;
    EXPECT_EQ(parse(s, args, text), engine::CommandLine::Outcome::Refused);
    EXPECT_EQ(text, says);
  }
}

}  // namespace
}  // namespace lumora
