// The quizzes of the demo player's province on the real game server: the slogan quiz answered
// and the knowledge card shared through the Facebook stand-in, as a QA script would drive them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "demo_server.hpp"
#include "driven_program.hpp"

namespace e2e {
namespace {

#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

void collect(const json& node, std::vector<json>& out) {
  out.push_back(node);
  for (const auto& c : node.value("children", json::array()))
    collect(c, out);
}

class QuizEndToEnd : public ::testing::Test {
 protected:
  QuizEndToEnd() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-quiz-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~QuizEndToEnd() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

// The demo player runs in สมุทรสงคราม, whose slogan misses "หอยหลอด", the second answer.
TEST_F(QuizEndToEnd, TheSloganQuizAndTheKnowledgeCardPayTheirCoins) {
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
  auto tap = [&](const std::string& id) { return command({{"cmd", "tap"}, {"id", id}})["hit"]; };
  auto shown = [&](const std::string& id) {
    std::vector<json> nodes;
    collect(command({{"cmd", "tree"}}).value("tree", json::object()), nodes);
    for (const auto& n : nodes) {
      if (n["id"] == id && n.value("shown", false)) return true;
    }
    return false;
  };
  auto coins = [&] { return command({{"cmd", "state"}})["appData"]["me"]["coin"].get<long>(); };
  auto onlyAlert = [&] {
    const json alerts = command({{"cmd", "alerts"}})["alerts"];
    EXPECT_EQ(alerts.size(), 1u) << alerts;
    const std::string message = alerts.empty() ? "" : alerts[0].value("message", "");
    command({{"cmd", "alert"}, {"button", "OK"}});
    return message;
  };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(command({{"cmd", "tree"}})["screen"], "playGame");
  if (shown("popupDaily")) tap("backButton");
  const long start = coins();

  ASSERT_TRUE(shown("btn_slogan"));
  ASSERT_EQ(tap("btn_slogan"), "btn_slogan");
  ASSERT_EQ(tap("bButton"), "bButton");
  EXPECT_EQ(tap("aButton"), "popupLoad") << "the overlay takes a tap while the answer runs";
  settle();
  EXPECT_EQ(onlyAlert(), "ตอบถูก ได้รับเหรียญทอง 50");
  EXPECT_EQ(coins(), start + 50);
  EXPECT_FALSE(shown("btn_slogan"));
  EXPECT_FALSE(shown("popupSlogan"));

  ASSERT_TRUE(shown("btn_knowledge"));
  ASSERT_EQ(tap("btn_knowledge"), "btn_knowledge");
  ASSERT_EQ(tap("shareButton"), "shareButton");
  settle();
  EXPECT_EQ(onlyAlert(), "แชร์เรียบร้อยแล้ว ได้รับเหรียญทอง 50");
  EXPECT_EQ(coins(), start + 100);
  EXPECT_FALSE(shown("btn_knowledge"));
  EXPECT_FALSE(shown("popupKnowledge"));
  EXPECT_EQ(tap("btn_drink"), "btn_drink") << "the run screen is usable again";
  settle();
  EXPECT_EQ(onlyAlert(), "ดื่มน้ำแล้วสดชื่นจังเลย");
  command({{"cmd", "quit"}});
  EXPECT_EQ(app.finish(), 0);
}

#endif
}  // namespace
}  // namespace e2e
