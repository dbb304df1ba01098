// The built app against the real game server's demo world, as three friends would play it one
// after another: one watches another's run and sends water, one asks for a tool from the
// missions panel, and the third answers both from the notifications, tapping twice and while
// requests run.
#include <gtest/gtest.h>

#include "end_to_end.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

const std::string kPlayer = "100000000000001";  // สมชาย: holds one floss
const std::string kThree = "100000000000003";  // วิชัย: in province 3, whose mission needs a floss
const std::string kFour = "100000000000004";  // สุดา
const std::string kTitle = "ข้อความแจ้งเตือน";

class FriendsEndToEnd : public EndToEnd {
 protected:
  json tapAt(const json& node) {
    return command({{"cmd", "tap"},
                    {"x", node["x"].get<double>() + node["width"].get<double>() / 2},
                    {"y", node["y"].get<double>() + node["height"].get<double>() / 2}})["hit"];
  }
  // The one alert open: its title and message; it is then closed with "OK".
  std::string alertOf(const std::string& title = kTitle) {
    const json open = command({{"cmd", "alerts"}})["alerts"];
    EXPECT_EQ(open.size(), 1u) << open;
    if (open.empty()) return "";
    EXPECT_EQ(open[0]["title"], title);
    return onlyAlert();
  }
  long coins() { return me()["coin"]; }
  json picked() { return command({{"cmd", "state"}})["appData"]["friend"]; }
  // The notification rows on show, top to bottom.
  std::vector<json> rows() {
    std::vector<json> out;
    for (const auto& n : shownNodes()) {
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
};

TEST_F(FriendsEndToEnd, AFriendSendsWaterFromTheRunViewAndThePlayerAnswersTheNotifications) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";

  // สุดา watches สมชาย's run and sends water, then goes on to วิชัย's and back to her own.
  startRunning(LUMORA_E2E_LUMORA, base, kFour);
  const long fourCoins = coins();
  ASSERT_EQ(tap("btn_right"), "btn_right");
  command({{"cmd", "advance"}, {"ms", 300}});
  settle();
  ASSERT_EQ(tap("thumb_" + kPlayer), "thumb_" + kPlayer);
  settle();
  ASSERT_EQ(screen(), "viewFriend");
  EXPECT_EQ(picked()["fbid"], kPlayer);
  EXPECT_EQ(picked()["chaid"], "3");
  EXPECT_TRUE(shown("btn_drink"));
  EXPECT_FALSE(shown("btn_map")) << "the friend view's menu holds home alone";
  // A second tap while the first is on its way lands on the overlay.
  ASSERT_EQ(tap("btn_drink"), "btn_drink");
  EXPECT_EQ(tap("btn_drink"), "popupLoad");
  settle();
  EXPECT_EQ(alertOf(), "ส่งน้ำแล้ว");
  EXPECT_EQ(coins(), fourCoins + 10);
  ASSERT_EQ(tap("btn_drink"), "btn_drink");
  settle();
  EXPECT_EQ(alertOf(), "วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว");
  EXPECT_EQ(coins(), fourCoins + 10);
  ASSERT_EQ(tap("thumb_" + kThree), "thumb_" + kThree);
  settle();
  ASSERT_EQ(screen(), "viewFriend");
  EXPECT_EQ(picked()["fbid"], kThree);
  ASSERT_EQ(tap("btn_home"), "btn_home");
  settle();
  EXPECT_EQ(screen(), "playGame");
  EXPECT_EQ(quit(), 0);

  // วิชัย asks สมชาย for the floss his province's mission needs.
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  ASSERT_EQ(tap("btn_mission"), "btn_mission");
  settle();
  ASSERT_EQ(tap("helpButton2"), "helpButton2");
  settle();
  ASSERT_EQ(tap("friend_" + kPlayer), "friend_" + kPlayer);
  ASSERT_EQ(tap("okButton"), "okButton");
  settle();
  EXPECT_EQ(alertOf("Lumora 3"), "ส่งไปแล้ว");
  EXPECT_EQ(quit(), 0);

  // สมชาย finds both in his notifications, sends the floss and sends water back.
  startRunning(LUMORA_E2E_LUMORA, base, kPlayer);
  const long playerCoins = coins();
  ASSERT_EQ(tap("btn_message"), "btn_message");
  settle();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_TRUE(hasText("สุดา ส่งน้ำมาให้คุณ 10 หน่วย"));
  // The request came last, so it stands first.
  const json send = buttons(rows()[0]).at(1);
  ASSERT_EQ(tapAt(send), send["id"]);
  EXPECT_EQ(tapAt(send), "popupLoad");
  settle();
  EXPECT_EQ(alertOf(), "ส่งเรียบร้อย");
  settle();
  EXPECT_EQ(coins(), playerCoins + 20);
  ASSERT_EQ(rows().size(), 1u) << "the answered request has left the list";
  tapAt(buttons(rows()[0]).at(1));
  settle();
  EXPECT_EQ(alertOf(), "ส่งน้ำแล้ว");
  settle();
  EXPECT_EQ(coins(), playerCoins + 30);
  EXPECT_TRUE(hasText("ไม่มีข้อความใหม่"));
  ASSERT_EQ(tap("gobackButton"), "gobackButton");
  EXPECT_TRUE(shown("btn_drink"));
  EXPECT_EQ(quit(), 0);

  // Word of the floss reaches วิชัย; a notice can only be deleted.
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  ASSERT_EQ(tap("btn_message"), "btn_message");
  settle();
  ASSERT_EQ(rows().size(), 1u);
  ASSERT_EQ(buttons(rows()[0]).size(), 1u);
  const json remove = buttons(rows()[0])[0];
  ASSERT_EQ(tapAt(remove), remove["id"]);
  settle();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(quit(), 0);
}

#endif

}  // namespace
}  // namespace e2e
