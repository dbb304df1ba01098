// The built app against the real game server's demo world: the daily prize that greets the
// player, then the province map and the way back, tapped as an impatient player would.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "demo_server.hpp"
#include "driven_program.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

void collect(const json& node, std::vector<json>& out) {
  out.push_back(node);
  for (const auto& c : node.value("children", json::array()))
    collect(c, out);
}

class MapAndDailyEndToEnd : public ::testing::Test {
 protected:
  MapAndDailyEndToEnd() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-map-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~MapAndDailyEndToEnd() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(MapAndDailyEndToEnd, TheDailyPrizeIsCountedAndTheMapShowsTheWaySoFar) {
  DemoServer server(LUMORA_E2E_LUMORA_SERVER, dir_ / "lumora.db");
  ASSERT_FALSE(server.base().empty()) << "lumora-server did not come up";
  DrivenProgram app({LUMORA_E2E_LUMORA, "--headless", "--automation", "--host", server.base(),
                     "--graph", server.base() + "graph/", "--data-dir", (dir_ / "app").string()});
  ASSERT_TRUE(app.started());
  auto command = [&app](const json& cmd) {
    const json reply = app.command(cmd);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << cmd << " -> " << reply;
    return reply.is_object() ? reply : json::object();
  };
  auto tap = [&app](const std::string& id) {
    return app.command({{"cmd", "tap"}, {"id", id}}).value("hit", json(nullptr));
  };
  auto settle = [&] {
    EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}})["pending"], 0);
  };
  auto shown = [&] {
    std::vector<json> nodes, out;
    collect(command({{"cmd", "tree"}}).value("tree", json::object()), nodes);
    for (const auto& n : nodes) {
      if (n.value("shown", false)) out.push_back(n);
    }
    return out;
  };
  auto withImage = [&](const std::string& file) {
    std::vector<json> out;
    for (const auto& n : shown()) {
      if (n.value("image", "") == file) out.push_back(n);
    }
    return out;
  };
  auto hasText = [&](const std::string& text) {
    for (const auto& n : shown()) {
      if (n.value("text", "") == text) return true;
    }
    return false;
  };
  auto screen = [&] { return command({{"cmd", "tree"}})["screen"]; };
  auto me = [&] { return command({{"cmd", "state"}})["appData"]["me"]; };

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
  EXPECT_EQ(tap("btn_map"), nullptr) << "the menu waits for the panel to close";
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
  auto centre = [](const json& n) {
    return std::make_pair(n["x"].get<double>() + n["width"].get<double>() / 2,
                          n["y"].get<double>() + n["height"].get<double>() / 2);
  };
  const auto first = centre(flags[0]);
  EXPECT_NEAR(first.first, 160 + 40, 0.5);
  EXPECT_NEAR(first.second, 285 - 67, 0.5);
  const auto figure = withImage("assets/minicha3.png");
  ASSERT_EQ(figure.size(), 1u);
  EXPECT_NEAR(centre(figure[0]).first, 160 - 20, 0.5);
  EXPECT_NEAR(centre(figure[0]).second, 285 - 35, 0.5);

  const auto shot = dir_ / "map.png";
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
  command({{"cmd", "quit"}});
  EXPECT_EQ(app.finish(), 0);
}

#endif
}  // namespace
}  // namespace e2e
