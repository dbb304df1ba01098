// The built app against the real game server's demo world: after the daily prize, a tool sent
// by a friend, a surprise reward and a purchase, the coins and tools the app holds are the ones
// the server's member check gives a fresh start.
#include <gtest/gtest.h>

#include <map>

#include "end_to_end.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

const std::string kPlayer = "100000000000001";  // สมชาย: holds one floss
const std::string kThree = "100000000000003";  // วิชัย: in province 3, whose mission needs a floss

class AgreementEndToEnd : public EndToEnd {
 protected:
  // Coins and held tools (id as text, count) as the app holds them.
  std::pair<long, std::map<std::string, long>> holdings() {
    const json m = me();
    std::map<std::string, long> tools;
    for (const auto& t : m["tool"]) {
      const std::string id = t["toolid"].is_string() ? t["toolid"].get<std::string>()
                                                     : std::to_string(t["toolid"].get<long>());
      tools[id] =
          t["num"].is_string() ? std::stol(t["num"].get<std::string>()) : t["num"].get<long>();
    }
    return {m["coin"].get<long>(), tools};
  }
  // Ends this run of the app, and a fresh one's member check gives วิชัย what this one held.
  void expectTheServerAgrees(const std::string& base, const char* after) {
    SCOPED_TRACE(after);
    const auto held = holdings();
    EXPECT_EQ(quit(), 0);
    ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base, {"--fb-user", kThree}).started());
    settle();
    ASSERT_EQ(tap("optionButton"), "optionButton");
    settle();
    ASSERT_TRUE(shown("popupOption"));
    EXPECT_EQ(holdings(), held);
    EXPECT_EQ(quit(), 0);
  }
};

TEST_F(AgreementEndToEnd, CoinsAndToolsEqualTheServersAfterEveryChange) {
  // A surprise reward due an hour into a run is due at once for วิชัย.
  const std::string base =
      startDemoServer(LUMORA_E2E_LUMORA_SERVER, {"--set", "blink_every_hours=1"});
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";

  // วิชัย takes the daily prize and asks สมชาย for a floss.
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  expectTheServerAgrees(base, "the daily prize");
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  ASSERT_EQ(tap("btn_mission"), "btn_mission");
  settle();
  ASSERT_EQ(tap("helpButton2"), "helpButton2");
  settle();
  ASSERT_EQ(tap("friend_" + kPlayer), "friend_" + kPlayer);
  ASSERT_EQ(tap("okButton"), "okButton");
  settle();
  onlyAlert();
  EXPECT_EQ(quit(), 0);

  // สมชาย sends it.
  startRunning(LUMORA_E2E_LUMORA, base, kPlayer);
  ASSERT_EQ(tap("btn_message"), "btn_message");
  settle();
  bool sent = false;
  for (const auto& n : shownNodes()) {
    if (!n["id"].is_string() || n["id"].get<std::string>().rfind("notification_", 0) != 0) continue;
    std::vector<json> buttons;
    for (const auto& c : n["children"]) {
      if (c["type"] == "button") buttons.push_back(c);
    }
    if (buttons.size() < 2) continue;
    command({{"cmd", "tap"},
             {"x", buttons[1]["x"].get<double>() + buttons[1]["width"].get<double>() / 2},
             {"y", buttons[1]["y"].get<double>() + buttons[1]["height"].get<double>() / 2}});
    sent = true;
    break;
  }
  ASSERT_TRUE(sent) << "no request to answer";
  settle();
  onlyAlert();
  EXPECT_EQ(quit(), 0);

  // วิชัย's run screen shows the floss that came; the surprise reward and a purchase follow.
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  EXPECT_EQ(holdings().second["3"], 1) << "the friend's floss, seen without a member check";
  expectTheServerAgrees(base, "a tool from a friend");
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  ASSERT_TRUE(shown("btn_blink"));
  ASSERT_EQ(tap("btn_blink"), "btn_blink");
  settle();
  onlyAlert();
  expectTheServerAgrees(base, "the surprise reward");
  startRunning(LUMORA_E2E_LUMORA, base, kThree);
  ASSERT_EQ(tap("btn_shop"), "btn_shop");
  settle();
  ASSERT_EQ(tap("buyButton3"), "buyButton3");
  settle();
  onlyAlert();
  EXPECT_EQ(holdings().second["3"], 2);
  expectTheServerAgrees(base, "a purchase");
}

#endif

}  // namespace
}  // namespace e2e
