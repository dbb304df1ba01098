// The automation driver from outside: the programs started headless with --automation and
// played over their standard input and output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "end_to_end.hpp"

namespace e2e {
namespace {

using nlohmann::json;

// Each test gets a fresh fixture, so its folder and its program are not shared with the next one.
class AutomationE2eTest : public EndToEnd {};

// Width and height from a PNG file's header; 0 x 0 when it is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
  // Only the first 24 bytes are read; a missing or shorter file puts the stream in a failed state,
  // which the check below turns into 0 x 0.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // Joins four bytes, the highest first, as PNG stores its numbers: a width of 640 is 00 00 02 80,
  // so 2 << 8 plus 128.
  const auto be = [&](int i) {
    return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3];
  };
  return {be(16), be(20)};
}

#ifdef LUMORA_E2E_LUMORA_ENGINE_DEMO
TEST_F(AutomationE2eTest, DemoScreenIsPlayedThroughEveryKindOfCommand) {
  DrivenProgram& app = start(LUMORA_E2E_LUMORA_ENGINE_DEMO, {"--screen", "640x1140"});
  ASSERT_TRUE(app.started());

  const json tree = app.command({{"cmd", "tree"}});
  // A reply without ok counts as failed, and ASSERT stops the test before the lookups below, which
  // need their keys to be present in a const object.
  ASSERT_EQ(tree.value("ok", false), true) << tree;
  EXPECT_EQ(tree["screen"], "demo");
  EXPECT_EQ(tree["tree"]["type"], "group");
  EXPECT_FALSE(tree["tree"]["children"].empty());

  EXPECT_EQ(app.command({{"cmd", "tap"}, {"id", "okButton"}}),
            (json{{"ok", true}, {"hit", "okButton"}}));
  const json alerts = app.command({{"cmd", "alerts"}});
  ASSERT_EQ(alerts["alerts"].size(), 1u) << alerts;
  EXPECT_EQ(alerts["alerts"][0]["message"], "ดื่มน้ำแล้วสดชื่นจังเลย");
  EXPECT_EQ(app.command({{"cmd", "tap"}, {"id", "okButton"}})["hit"], nullptr)
      << "the open alert takes the touch";
  EXPECT_EQ(app.command({{"cmd", "alert"}, {"button", 0}}), (json{{"ok", true}}));

  EXPECT_EQ(app.command({{"cmd", "type"}, {"id", "firstname"}, {"text", "สมชาย"}})["ok"], true);
  EXPECT_EQ(app.command({{"cmd", "submit"}, {"id", "firstname"}})["ok"], true);
  EXPECT_EQ(app.command({{"cmd", "advance"}, {"ms", 500}})["ok"], true);
  EXPECT_EQ(app.command({{"cmd", "settle"}, {"timeout_ms", 100}}),
            (json{{"ok", true}, {"pending", 0}}));

  const json state = app.command({{"cmd", "state"}});
  // Braces around one value build the array [1], not the number 1, so exactly one sound must be
  // playing.
  EXPECT_EQ(state["sound"]["playing"], (json{1})) << "music plays on, even into no device";
  EXPECT_EQ(state["opened"], json::array());

  const auto shot = dir() / "demo.png";
  EXPECT_EQ(app.command({{"cmd", "screenshot"}, {"path", shot.string()}}),
            (json{{"ok", true}, {"path", shot.string()}}));
  EXPECT_EQ(pngSize(shot), std::make_pair(640, 1140));

  // Goes past command(), which could only send well-formed JSON.
  app.sendLine("{\"cmd\":");
  const json bad = json::parse(app.readLine().value_or("no reply"), nullptr, false);
  EXPECT_EQ(bad.value("ok", true), false) << "a malformed line gets an error and no exit";
  EXPECT_EQ(app.command({{"cmd", "quit"}}), (json{{"ok", true}}));
  // The wait ends early once the program closes its output; the five seconds run out only if it
  // stays open and silent.
  EXPECT_EQ(app.readLine(5000), std::nullopt) << "nothing but the replies on standard output";
  EXPECT_EQ(app.finish(), 0);
}

TEST_F(AutomationE2eTest, EndOfInputEndsTheProgramCleanly) {
  DrivenProgram& app = start(LUMORA_E2E_LUMORA_ENGINE_DEMO);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.command({{"cmd", "advance"}, {"ms", 100}})["ok"], true);
  // No quit is sent: finish() closes the program's input, and that alone has to bring exit status
  // 0.
  EXPECT_EQ(app.finish(), 0);
}
#endif

#ifdef LUMORA_E2E_LUMORA
TEST_F(AutomationE2eTest, GameAnswersTreeAndQuits) {
  // Both addresses are on loopback and this test starts no demo server, so the game has to reach
  // its home screen without one.
  DrivenProgram& app =
      start(LUMORA_E2E_LUMORA, {"--host", "http://127.0.0.1:9/", "--graph", "http://127.0.0.1:9/"});
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.command({{"cmd", "advance"}, {"ms", 100}})["ok"], true);
  const json tree = app.command({{"cmd", "tree"}});
  ASSERT_EQ(tree.value("ok", false), true) << tree;
  EXPECT_EQ(tree["screen"], "home");
  EXPECT_EQ(tree["tree"]["type"], "group");
  EXPECT_EQ(app.command({{"cmd", "quit"}}), (json{{"ok", true}}));
  EXPECT_EQ(app.finish(), 0);
}
#endif

}  // namespace
}  // namespace e2e
