// The built app against the real game server's demo world: the province's mission, asking
// friends for the tool that is short, buying it in the shop and handing the mission in, tapped
// as an impatient player would.
#include <gtest/gtest.h>

#include "end_to_end.hpp"
#include "engine/tree_json.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

class MissionEndToEnd : public EndToEnd {};

TEST_F(MissionEndToEnd, AskFriendsForTheShortToolThenBuyItAndHandTheMissionIn) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base).started());
  auto node = [&](const std::string& id) {
    for (const auto& n : drawn()) {
      if (n.value("id", json()) == id) return n;
    }
    return json::object();
  };
  auto isShown = [&](const std::string& id) { return node(id).value("shown", false); };
  // The texts shown inside an object, in draw order.
  auto texts = [&](const std::string& id) {
    std::vector<std::string> out;
    for (const auto& n : engine::flattenTree(node(id))) {
      if (n.value("shown", false) && n.value("type", "") == "text") out.push_back(n["text"]);
    }
    return out;
  };
  auto alertMessage = [&] {
    const json open = command({{"cmd", "alerts"}})["alerts"];
    EXPECT_EQ(open.size(), 1u) << open;
    return open.empty() ? std::string() : open.back().value("message", "");
  };
  auto pressOk = [&] { command({{"cmd", "alert"}, {"button", "OK"}}); };
  auto held = [&](const std::string& toolid) {
    const json tools = me()["tool"];
    for (const auto& t : tools) {
      if (t["toolid"] == toolid) return t["num"].get<int>();
    }
    return 0;
  };
  auto marks = [&] {
    int n = 0;
    for (int k = 1; k <= 15; ++k)
      n += isShown("friendMark" + std::to_string(k));
    return n;
  };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(tap("backButton"), "backButton");  // today's prize
  const int coins = me()["coin"].get<int>();

  // Province 4's mission: two toothbrushes and a floss in hand, two toothpastes to find. Two
  // quick taps open it once.
  ASSERT_EQ(tap("btn_mission"), "btn_mission");
  EXPECT_EQ(tap("btn_mission"), "popupLoad");
  settle();
  EXPECT_EQ(texts("missionRow1"), (std::vector<std::string>{"แปรงสีฟัน", "2 / 2"}));
  EXPECT_EQ(texts("missionRow2"), (std::vector<std::string>{"ไหมขัดฟัน", "1 / 1"}));
  EXPECT_EQ(texts("missionRow3"), (std::vector<std::string>{"ยาสีฟัน", "0 / 2"}));
  EXPECT_FALSE(isShown("helpButton1"));
  EXPECT_FALSE(isShown("helpButton2"));
  EXPECT_TRUE(isShown("helpButton3"));
  const auto shot = dir() / "mission.png";
  EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", shot.string()}})["path"], shot.string());

  ASSERT_EQ(tap("checkButton"), "checkButton");
  EXPECT_EQ(tap("checkButton"), "popupLoad");
  settle();
  EXPECT_EQ(alertMessage(), "ภารกิจยังไม่สมบูรณ์");
  pressOk();

  // Asking friends for the toothpaste: the page of twelve friends loads behind the overlay.
  ASSERT_EQ(tap("helpButton3"), "helpButton3");
  EXPECT_EQ(tap("plusButton"), "popupLoad");
  settle();
  EXPECT_TRUE(isShown("popupSelectfriend"));
  EXPECT_EQ(texts("popupSelectfriend").front(), "ยาสีฟัน");
  EXPECT_TRUE(isShown("friend_100000000000014"));
  EXPECT_FALSE(node("checkButton").value("enabled", true)) << "the missions panel waits beneath";
  ASSERT_EQ(tap("friend_100000000000003"), "friend_100000000000003");
  tap("friend_100000000000003");
  EXPECT_EQ(marks(), 0);
  tap("friend_100000000000003");
  tap("friend_100000000000004");
  EXPECT_EQ(marks(), 2);
  tap("plusButton");
  tap("plusButton");
  EXPECT_EQ(texts("popupSelectfriend")[1], "x 3");
  command({{"cmd", "screenshot"}, {"path", (dir() / "selectfriend.png").string()}});
  ASSERT_EQ(tap("okButton"), "okButton");
  EXPECT_EQ(tap("okButton"), "popupLoad");
  settle();
  EXPECT_EQ(alertMessage(), "ส่งไปแล้ว");
  pressOk();
  EXPECT_FALSE(isShown("popupSelectfriend"));
  EXPECT_FALSE(isShown("helpButton3"));

  // Two toothpastes from the shop go into the inventory the mission reads.
  ASSERT_EQ(tap("backButton"), "backButton");
  ASSERT_EQ(tap("btn_shop"), "btn_shop");
  settle();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(tap("buyButton2"), "buyButton2");
    settle();
    EXPECT_EQ(alertMessage(), "ซื้อแล้ว");
    pressOk();
  }
  ASSERT_EQ(held("2"), 2);
  ASSERT_EQ(tap("gobackButton"), "gobackButton");
  const int afterShop = me()["coin"].get<int>();
  EXPECT_EQ(afterShop, coins - 240);

  ASSERT_EQ(tap("btn_mission"), "btn_mission");
  settle();
  EXPECT_EQ(texts("missionRow3"), (std::vector<std::string>{"ยาสีฟัน", "2 / 2"}));
  EXPECT_FALSE(isShown("helpButton3")) << "friends were asked already";
  ASSERT_EQ(tap("checkButton"), "checkButton");
  settle();
  EXPECT_EQ(alertMessage(), "ภารกิจเสร็จสมบูรณ์");
  pressOk();
  EXPECT_EQ(me()["coin"], afterShop + 300);
  EXPECT_EQ(held("2"), 2) << "the tools stay with the player";
  EXPECT_TRUE(isShown("successStamp"));
  EXPECT_FALSE(isShown("checkButton"));

  // Done for good: the next opening is stamped too.
  ASSERT_EQ(tap("backButton"), "backButton");
  ASSERT_EQ(tap("btn_mission"), "btn_mission");
  settle();
  EXPECT_TRUE(isShown("successStamp"));
  EXPECT_FALSE(isShown("checkButton"));
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
