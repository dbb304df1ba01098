// The built app against the real game server's demo world, as three friends would play it: one
// watches another's run and sends water, one asks for a tool from the missions panel, and the
// third answers both from the notifications, tapping twice and while requests run.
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

const std::string kPlayer = "100000000000001";  // สมชาย: holds one floss
const std::string kThree = "100000000000003";  // วิชัย: in province 3, whose mission needs a floss
const std::string kFour = "100000000000004";  // สุดา
const std::string kTitle = "ข้อความแจ้งเตือน";

void collect(const json& node, std::vector<json>& out) {
  out.push_back(node);
  for (const auto& c : node.value("children", json::array()))
    collect(c, out);
}

// The app of one player, signed in through the stand-in, driven over the automation driver.
class App {
 public:
  App(const DemoServer& server, const std::filesystem::path& dir, const std::string& user)
      : program_({LUMORA_E2E_LUMORA, "--headless", "--automation", "--host", server.base(),
                  "--graph", server.base() + "graph/", "--fb-user", user, "--data-dir",
                  (dir / ("app-" + user)).string()}) {}

  bool started() const { return program_.started(); }
  json command(const json& cmd) {
    const json reply = program_.command(cmd);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << cmd << " -> " << reply;
    return reply.is_object() ? reply : json::object();
  }
  json tap(const std::string& id) { return command({{"cmd", "tap"}, {"id", id}})["hit"]; }
  json tapAt(const json& node) {
    return command({{"cmd", "tap"},
                    {"x", node["x"].get<double>() + node["width"].get<double>() / 2},
                    {"y", node["y"].get<double>() + node["height"].get<double>() / 2}})["hit"];
  }
  void settle() { EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}})["pending"], 0); }
  std::string screen() { return command({{"cmd", "tree"}})["screen"]; }
  std::vector<json> shown() {
    std::vector<json> nodes, out;
    collect(command({{"cmd", "tree"}}).value("tree", json::object()), nodes);
    for (const auto& n : nodes) {
      if (n.value("shown", false)) out.push_back(n);
    }
    return out;
  }
  bool shows(const std::string& id) {
    for (const auto& n : shown()) {
      if (n["id"] == id) return true;
    }
    return false;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& n : shown()) {
      if (n.contains("text")) out.push_back(n["text"]);
    }
    return out;
  }
  // The newest alert's message, closed with its first button.
  std::string closeAlert(const std::string& title = kTitle) {
    const json alerts = command({{"cmd", "alerts"}})["alerts"];
    if (alerts.empty()) return "";
    EXPECT_EQ(alerts.back()["title"], title);
    command({{"cmd", "alert"}, {"button", 0}});
    return alerts.back()["message"];
  }
  // The notification rows on show, top to bottom.
  std::vector<json> rows() {
    std::vector<json> out;
    for (const auto& n : shown()) {
      if (n["id"].is_string() && n["id"].get<std::string>().rfind("notification_", 0) == 0)
        out.push_back(n);
    }
    return out;
  }
  // A row's buttons: delete, then reply where it has one.
  static std::vector<json> buttons(const json& row) {
    std::vector<json> out;
    for (const auto& c : row["children"]) {
      if (c["type"] == "button") out.push_back(c);
    }
    return out;
  }
  long coins() { return command({{"cmd", "state"}})["appData"]["me"]["coin"]; }
  // From the title screen to the run screen, past a daily prize if one greets the player.
  void startRunning() {
    settle();
    ASSERT_EQ(tap("startButton"), "startButton");
    settle();
    ASSERT_EQ(screen(), "playGame");
    if (shows("popupDaily")) {
      tap("backButton");
      settle();
    }
  }
  int quit() {
    program_.sendLine(R"({"cmd":"quit"})");
    return program_.finish();
  }

 private:
  DrivenProgram program_;
};

class FriendsEndToEnd : public ::testing::Test {
 protected:
  FriendsEndToEnd() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-friends-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~FriendsEndToEnd() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(FriendsEndToEnd, AFriendSendsWaterFromTheRunViewAndThePlayerAnswersTheNotifications) {
  DemoServer server(LUMORA_E2E_LUMORA_SERVER, dir_ / "lumora.db");
  ASSERT_FALSE(server.base().empty()) << "lumora-server did not come up";

  // สุดา watches สมชาย's run and sends water, then goes on to วิชัย's and back to her own.
  {
    App four(server, dir_, kFour);
    ASSERT_TRUE(four.started());
    four.startRunning();
    const long coins = four.coins();
    ASSERT_EQ(four.tap("btn_right"), "btn_right");
    four.command({{"cmd", "advance"}, {"ms", 300}});
    four.settle();
    ASSERT_EQ(four.tap("thumb_" + kPlayer), "thumb_" + kPlayer);
    four.settle();
    ASSERT_EQ(four.screen(), "viewFriend");
    const json picked = four.command({{"cmd", "state"}})["appData"]["friend"];
    EXPECT_EQ(picked["fbid"], kPlayer);
    EXPECT_EQ(picked["chaid"], "3");
    EXPECT_TRUE(four.shows("btn_drink"));
    EXPECT_FALSE(four.shows("btn_map")) << "the friend view's menu holds home alone";

    // A second tap while the first is on its way lands on the overlay.
    ASSERT_EQ(four.tap("btn_drink"), "btn_drink");
    EXPECT_EQ(four.tap("btn_drink"), "popupLoad");
    four.settle();
    EXPECT_EQ(four.closeAlert(), "ส่งน้ำแล้ว");
    EXPECT_EQ(four.coins(), coins + 10);
    ASSERT_EQ(four.tap("btn_drink"), "btn_drink");
    four.settle();
    EXPECT_EQ(four.closeAlert(), "วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว");
    EXPECT_EQ(four.coins(), coins + 10);

    ASSERT_EQ(four.tap("thumb_" + kThree), "thumb_" + kThree);
    four.settle();
    ASSERT_EQ(four.screen(), "viewFriend");
    EXPECT_EQ(four.command({{"cmd", "state"}})["appData"]["friend"]["fbid"], kThree);
    ASSERT_EQ(four.tap("btn_home"), "btn_home");
    four.settle();
    EXPECT_EQ(four.screen(), "playGame");
    EXPECT_EQ(four.quit(), 0);
  }

  // วิชัย asks สมชาย for the floss his province's mission needs.
  {
    App three(server, dir_, kThree);
    ASSERT_TRUE(three.started());
    three.startRunning();
    ASSERT_EQ(three.tap("btn_mission"), "btn_mission");
    three.settle();
    ASSERT_EQ(three.tap("helpButton2"), "helpButton2");
    three.settle();
    ASSERT_EQ(three.tap("friend_" + kPlayer), "friend_" + kPlayer);
    ASSERT_EQ(three.tap("okButton"), "okButton");
    three.settle();
    EXPECT_EQ(three.closeAlert("Lumora 3"), "ส่งไปแล้ว");
    EXPECT_EQ(three.quit(), 0);
  }

  // สมชาย finds both in his notifications, sends the floss and sends water back.
  {
    App player(server, dir_, kPlayer);
    ASSERT_TRUE(player.started());
    player.startRunning();
    const long coins = player.coins();
    ASSERT_EQ(player.tap("btn_message"), "btn_message");
    player.settle();
    auto rows = player.rows();
    ASSERT_EQ(rows.size(), 2u);
    const auto texts = player.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "สุดา ส่งน้ำมาให้คุณ 10 หน่วย"), texts.end());

    // The request came last, so it stands first.
    const json send = App::buttons(rows[0]).at(1);
    ASSERT_EQ(player.tapAt(send), send["id"]);
    EXPECT_EQ(player.tapAt(send), "popupLoad");
    player.settle();
    EXPECT_EQ(player.closeAlert(), "ส่งเรียบร้อย");
    player.settle();
    EXPECT_EQ(player.coins(), coins + 20);

    rows = player.rows();
    ASSERT_EQ(rows.size(), 1u) << "the answered request has left the list";
    player.tapAt(App::buttons(rows[0]).at(1));
    player.settle();
    EXPECT_EQ(player.closeAlert(), "ส่งน้ำแล้ว");
    player.settle();
    EXPECT_EQ(player.coins(), coins + 30);
    const auto empty = player.texts();
    EXPECT_NE(std::find(empty.begin(), empty.end(), "ไม่มีข้อความใหม่"), empty.end());
    ASSERT_EQ(player.tap("gobackButton"), "gobackButton");
    EXPECT_TRUE(player.shows("btn_drink"));
    EXPECT_EQ(player.quit(), 0);
  }

  // Word of the floss reaches วิชัย; a notice can only be deleted.
  App three(server, dir_, kThree);
  ASSERT_TRUE(three.started());
  three.startRunning();
  ASSERT_EQ(three.tap("btn_message"), "btn_message");
  three.settle();
  const auto rows = three.rows();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(App::buttons(rows[0]).size(), 1u);
  const json remove = App::buttons(rows[0])[0];
  ASSERT_EQ(three.tapAt(remove), remove["id"]);
  three.settle();
  EXPECT_TRUE(three.rows().empty());
  EXPECT_EQ(three.quit(), 0);
}

#endif

}  // namespace
}  // namespace e2e
