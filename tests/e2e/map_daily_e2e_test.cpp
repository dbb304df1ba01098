// The built app against the real game server's demo world: the daily prize that greets the
// player, then the province map and the way back, tapped as an impatient player would.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "end_to_end.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

class MapAndDailyEndToEnd : public EndToEnd {};

TEST_F(MapAndDailyEndToEnd, TheDailyPrizeIsCountedAndTheMapShowsTheWaySoFar) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base).started());

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(screen(), "playGame");

  // The demo player has not had today's prize: the first of the series, 50 coins.
  EXPECT_EQ(me()["daily"], "false");
  EXPECT_EQ(me()["coin"], 1550);
  EXPECT_TRUE(hasText("x 1,550"));
  EXPECT_EQ(withImage("assets/true-pic.png").size(), 1u);
  EXPECT_TRUE(hasText("เหรียญทอง"));
  EXPECT_TRUE(hasText("แปรงสีฟัน"));
  EXPECT_EQ(withImage("0.png").size(), 3u) << "the three coin prizes show the coin's picture";
  EXPECT_EQ(tap("btn_map"), "popupDaily") << "the card takes the tap; the menu waits for it";
  ASSERT_EQ(tap("backButton"), "backButton");
  EXPECT_EQ(tap("backButton"), nullptr);

  // Two quick taps on the map button open one map.
  ASSERT_EQ(tap("btn_map"), "btn_map");
  tap("btn_map");
  settle();
  ASSERT_EQ(screen(), "map");
  EXPECT_EQ(command({{"cmd", "state"}})["sound"]["playing"], json::array({3}));
  EXPECT_EQ(withImage("assets/maps-bg1.jpg").size(), 1u);
  // Zone 1 from province 4: flags on 1, 2 and 3, the figure of character 3 on 4.
  const auto flags = withImage("assets/flag.png");
  ASSERT_EQ(flags.size(), 3u);
  // Each stands on its province's marker: the middle of its foot 2 units below the marker.
  auto foot = [](const json& n) {
    return std::make_pair(n["x"].get<double>() + n["width"].get<double>() / 2,
                          n["y"].get<double>() + n["height"].get<double>());
  };
  const auto first = foot(flags[0]);
  EXPECT_NEAR(first.first, 160 + 40, 0.5);
  EXPECT_NEAR(first.second, 285 - 67 + 2, 0.5);
  const auto figure = withImage("assets/minicha3.png");
  ASSERT_EQ(figure.size(), 1u);
  EXPECT_NEAR(foot(figure[0]).first, 160 - 20, 0.5);
  EXPECT_NEAR(foot(figure[0]).second, 285 - 35 + 2, 0.5);

  const auto shot = dir() / "map.png";
  EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", shot.string()}})["path"], shot.string());
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);

  ASSERT_EQ(tap("gobackButton"), "gobackButton");
  tap("gobackButton");
  settle();
  ASSERT_EQ(screen(), "playGame");
  EXPECT_EQ(command({{"cmd", "state"}})["sound"]["playing"], json::array({2}));
  EXPECT_TRUE(withImage("assets/daily-bg.png").empty()) << "today's prize greets only once";
  EXPECT_EQ(me()["coin"], 1550);

  // The map asks again on its next opening.
  ASSERT_EQ(tap("btn_map"), "btn_map");
  settle();
  EXPECT_EQ(withImage("assets/flag.png").size(), 3u);
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
