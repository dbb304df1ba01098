// The built app against the real game server's demo world: sign in, reach the run screen and
// drink, as a QA script would drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "end_to_end.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

class RunScreenEndToEnd : public EndToEnd {};

TEST_F(RunScreenEndToEnd, ThePlayerSignsInReachesTheRunScreenAndDrinks) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base).started());
  auto images = [&] {
    std::vector<std::string> out;
    for (const auto& n : shownNodes()) {
      if (n.contains("image")) out.push_back(n["image"]);
    }
    return out;
  };
  auto has = [](const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(screen(), "playGame");
  // A prize of the day may greet the player first; its panel closes with its button.
  if (shown("popupDaily")) {
    EXPECT_EQ(tap("backButton"), "backButton");
  }

  const json before = me();
  ASSERT_LE(before["water"].get<double>(), 75) << "the demo player must be thirsty enough";
  const auto imagesBefore = images();
  EXPECT_FALSE(has(imagesBefore, "assets/waterbar-4.png"));
  EXPECT_FALSE(has(imagesBefore, "assets/speedbar-40.png"));

  ASSERT_EQ(tap("btn_drink"), "btn_drink");
  settle();
  const json alerts = command({{"cmd", "alerts"}})["alerts"];
  ASSERT_EQ(alerts.size(), 1u) << alerts;
  EXPECT_EQ(alerts[0]["message"], "ดื่มน้ำแล้วสดชื่นจังเลย");
  command({{"cmd", "alert"}, {"button", "OK"}});

  const json after = me();
  EXPECT_EQ(after["water"], 100);
  EXPECT_EQ(after["speed"], 40);
  const auto imagesAfter = images();
  EXPECT_TRUE(has(imagesAfter, "assets/waterbar-4.png"));
  EXPECT_TRUE(has(imagesAfter, "assets/speedbar-40.png"));
  EXPECT_TRUE(has(imagesAfter, "assets/char/smoke.png")) << "top speed raises smoke";
  bool speedShown = false;
  for (const auto& n : drawn())
    speedShown = speedShown || (n.value("shown", false) && n.value("text", "") == "40");
  EXPECT_TRUE(speedShown);

  const auto shot = dir() / "run-screen.png";
  EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", shot.string()}})["path"], shot.string());
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
