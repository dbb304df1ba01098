/*
 * Feeds argument lists to CommandLine::parse and checks the three outcomes met here: Run, Help and
 * Refused. The helper parse() puts the program name in front and passes on the outcome, while the
 * sentence or usage text comes back through a string and the values are read from the line's
 * options(). Lines that must be refused are rows of a table, run as one parameterised test that
 * looks for a piece of the sentence.
 */
#include "engine/launch_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// args is a copy, so putting the program name in front leaves a BadLine row as it was. No null
// pointer closes the array: the count alone marks its end.
CommandLine::Outcome parse(CommandLine& line, std::vector<const char*> args, std::string& text) {
  args.insert(args.begin(), "lumora");
  return line.parse(static_cast<int>(args.size()), args.data(), text);
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
  CommandLine line("lumora");
  std::string text;
  ASSERT_EQ(parse(line,
                  {"--headless", "--automation", "--device", "iPad7,5", "--screen", "1536x2048",
                   "--platform", "iOS", "--data-dir", "/d"},
                  text),
            CommandLine::Outcome::Run)
      << text;
  const LaunchOptions& o = line.options();
  EXPECT_TRUE(o.headless && o.automation);
  EXPECT_EQ(o.device.model, "iPad7,5");
  EXPECT_EQ(o.device.platform, "iOS");
  EXPECT_EQ(o.device.screenWidth, 1536);
  EXPECT_EQ(o.device.screenHeight, 2048);
  EXPECT_EQ(o.dataDir, "/d");
}

TEST(LaunchOptionsTest, NothingGivenIsAWindowOnTheDefaultPhoneWithAFolderForFiles) {
  CommandLine line("lumora");
  std::string text;
  ASSERT_EQ(parse(line, {}, text), CommandLine::Outcome::Run) << text;
  EXPECT_FALSE(line.options().headless);
  // Compared with a fresh DeviceInfo, so the default phone can change without this test.
  EXPECT_EQ(line.options().device.screenWidth, DeviceInfo{}.screenWidth);
  EXPECT_EQ(line.options().dataDir, defaultDataDir());
}

// The usage is made from the same table the line is read by, so every option is in it.
TEST(LaunchOptionsTest, HelpWinsOverWhatFollowsAndListsEveryOption) {
  CommandLine line("lumora");
  std::string text;
  ASSERT_EQ(parse(line, {"--help", "--headless", "--nonsense"}, text), CommandLine::Outcome::Help);
  // rfind from position 0 can match only at the start, so this is a "begins with" check.
  EXPECT_EQ(text.rfind("usage: lumora [--headless] [--automation] [--device MODEL]", 0), 0u)
      << text;
  for (const char* option : {"--screen WxH", "--platform NAME", "--data-dir DIR", "--help"})
    EXPECT_NE(text.find(option), std::string::npos) << option << " in\n" << text;
}

struct BadLine {
  // Becomes part of the test's name, so gtest needs it unique in the table and free of spaces and
  // dashes.
  const char* name;
  std::vector<const char*> args;
  const char* says;  // a piece of the sentence the player reads
};

class BadLaunchOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLaunchOptions, AreRefusedWithASentence) {
  CommandLine line("lumora");
  std::string text;
  EXPECT_EQ(parse(line, GetParam().args, text), CommandLine::Outcome::Refused);
  EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
}

// 16385 is one past the limit; 99999999999 does not fit 32 bits and must still get the sentence
// about the limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLaunchOptions,
    ::testing::Values(
        // Headless without commands would wait forever for input it never reads.
        BadLine{"HeadlessAlone", {"--headless"}, "--headless needs --automation"},
        BadLine{"ScreenTooWide",
                {"--screen", "16385x960"},
                "The screen size must be at most 16384x16384"},
        BadLine{"ScreenTooTall", {"--screen", "540x99999999999"}, "at most 16384x16384"},
        BadLine{"ScreenEmptySide", {"--screen", "0x960"}, "each side from 1"},
        BadLine{"ScreenTrailing", {"--screen", "540x960px"}, "like 540x960"},
        BadLine{"ScreenNoX", {"--screen", "540"}, "like 540x960"},
        BadLine{"MissingValue", {"--data-dir"}, "The option --data-dir needs a value."},
        BadLine{"Unknown", {"--fast"}, "Unknown option --fast."},
        BadLine{"UnknownWord", {"fast"}, "Unknown option fast."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
