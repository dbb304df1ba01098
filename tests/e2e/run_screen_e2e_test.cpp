// The built app against the real game server's demo world: sign in, reach the run screen and
// drink, as a QA script would drive it.
#include <gtest/gtest.h>

#include <algorithm>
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

class RunScreenEndToEnd : public ::testing::Test {
 protected:
  RunScreenEndToEnd() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-run-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~RunScreenEndToEnd() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(RunScreenEndToEnd, ThePlayerSignsInReachesTheRunScreenAndDrinks) {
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
  auto settle = [&] {
    EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}})["pending"], 0);
  };
  auto drawn = [&] {
    std::vector<json> nodes;
    collect(command({{"cmd", "tree"}}).value("tree", json::object()), nodes);
    return nodes;
  };
  auto shownId = [&](const std::string& id) {
    for (const auto& n : drawn()) {
      if (n["id"] == id && n.value("shown", false)) return true;
    }
    return false;
  };
  auto images = [&] {
    std::vector<std::string> out;
    for (const auto& n : drawn()) {
      if (n.value("shown", false) && n.contains("image")) out.push_back(n["image"]);
    }
    return out;
  };
  auto has = [](const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  };

  settle();
  ASSERT_EQ(command({{"cmd", "tap"}, {"id", "startButton"}})["hit"], "startButton");
  settle();
  ASSERT_EQ(command({{"cmd", "tree"}})["screen"], "playGame");
  // A prize of the day may greet the player first; its panel closes with its button.
  if (shownId("popupDaily")) {
    EXPECT_EQ(command({{"cmd", "tap"}, {"id", "backButton"}})["hit"], "backButton");
  }

  const json before = command({{"cmd", "state"}})["appData"]["me"];
  ASSERT_LE(before["water"].get<double>(), 75) << "the demo player must be thirsty enough";
  const auto imagesBefore = images();
  EXPECT_FALSE(has(imagesBefore, "assets/waterbar-4.png"));
  EXPECT_FALSE(has(imagesBefore, "assets/speedbar-40.png"));

  ASSERT_EQ(command({{"cmd", "tap"}, {"id", "btn_drink"}})["hit"], "btn_drink");
  settle();
  const json alerts = command({{"cmd", "alerts"}})["alerts"];
  ASSERT_EQ(alerts.size(), 1u) << alerts;
  EXPECT_EQ(alerts[0]["message"], "ดื่มน้ำแล้วสดชื่นจังเลย");
  command({{"cmd", "alert"}, {"button", "OK"}});

  const json after = command({{"cmd", "state"}})["appData"]["me"];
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

  const auto shot = dir_ / "run-screen.png";
  EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", shot.string()}})["path"], shot.string());
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  command({{"cmd", "quit"}});
  EXPECT_EQ(app.finish(), 0);
}

#endif
}  // namespace
}  // namespace e2e
