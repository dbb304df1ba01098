/*
 * Checks how command-line arguments become LaunchOptions, and which sentence the player gets when
 * they are refused. Tests go through parse, which adds the program name and calls
 * parseLaunchOptions; an empty result means refusal, with the reason in error. Good lines are
 * checked field by field, while the bad ones form a table run by a single parameterised test.
 */
#include "engine/launch_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string& error) {
  // Options start at index 1, as in main's argv, so index 0 needs a program name.
  args.insert(args.begin(), "lumora");
  return parseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
  std::string error;
  const auto o = parse({"--headless", "--automation", "--host", "http://h/", "--graph", "http://g/",
                        "--fb-user", "7", "--device", "iPad7,5", "--screen", "1536x2048",
                        "--platform", "iOS", "--data-dir", "/d"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->automation && !o->help);
  EXPECT_EQ(o->host, "http://h/");
  EXPECT_EQ(o->graph, "http://g/");
  EXPECT_EQ(o->fbUser, "7");
  EXPECT_EQ(o->device.model, "iPad7,5");
  EXPECT_EQ(o->device.platform, "iOS");
  EXPECT_EQ(o->device.screenWidth, 1536);
  EXPECT_EQ(o->device.screenHeight, 2048);
  EXPECT_EQ(o->dataDir, "/d");
}

TEST(LaunchOptionsTest, HelpWinsOverEverythingAfterIt) {
  std::string error;
  // Parsing stops at --help: the unknown option after it is not reported, and --headless does not
  // lead to a demand for --automation.
  const auto o = parse({"--help", "--headless", "--nonsense"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->help);
}

struct BadLine {
  const char* name;
  std::vector<const char*> args;
  const char* says;  // a piece of the sentence the player reads
};

// Runs once for each BadLine. It looks for a piece of the message only, so the rest of the
// sentence can be reworded freely.
class BadLaunchOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLaunchOptions, AreRefusedWithASentence) {
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// 16385 is one past the largest side, and 99999999999 does not fit in 32 bits, so an oversized
// number must get the same message instead of wrapping round. The last argument names each case
// after its BadLine; GoogleTest requires such names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLaunchOptions,
    ::testing::Values(
        // Headless without commands would wait forever for input it never reads.
        BadLine{"HeadlessAlone", {"--headless"}, "--headless needs --automation"},
        BadLine{"ScreenTooWide", {"--screen", "16385x960"}, "at most 16384x16384"},
        BadLine{"ScreenTooTall", {"--screen", "540x99999999999"}, "at most 16384x16384"},
        BadLine{"ScreenEmptySide", {"--screen", "0x960"}, "each side from 1"},
        BadLine{"ScreenTrailing", {"--screen", "540x960px"}, "like 540x960"},
        BadLine{"ScreenNoX", {"--screen", "540"}, "like 540x960"},
        BadLine{"HostWithoutSlash", {"--host", "http://h"}, "must end in \"/\""},
        BadLine{"MissingValue", {"--graph"}, "needs a value"},
        BadLine{"Unknown", {"--fast"}, "Unknown option --fast"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
