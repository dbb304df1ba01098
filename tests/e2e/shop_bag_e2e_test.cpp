// The built app against the real game server's demo world: buying in the shop and using an item
// from the bag, tapped as an impatient player would.
#include <gtest/gtest.h>

#include "end_to_end.hpp"
#include "engine/tree_json.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

class ShopAndBagEndToEnd : public EndToEnd {};

TEST_F(ShopAndBagEndToEnd, APurchaseIsPaidOnceAndAnItemRaisesTheSpeed) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base).started());
  // What a shown object shows: its texts and pictures, in draw order.
  auto contents = [&](const std::string& id) {
    std::vector<std::string> out;
    for (const auto& n : shownNodes()) {
      if (n.value("id", json()) != id) continue;
      for (const auto& c : engine::flattenTree(n)) {
        if (!c.value("shown", false)) continue;
        if (c.contains("text") && c["type"] == "text") out.push_back(c["text"]);
        if (c.contains("image") && c["type"] == "image") out.push_back(c["image"]);
      }
    }
    return out;
  };
  auto alertMessage = [&] {
    const auto alerts = command({{"cmd", "alerts"}})["alerts"];
    return alerts.empty() ? std::string() : alerts.back().value("message", "");
  };
  auto pressOk = [&] { command({{"cmd", "alert"}, {"button", "OK"}}); };
  auto held = [&](const std::string& toolid) {
    const json tools = me()["tool"];
    for (const auto& t : tools) {
      if (t["toolid"] == toolid) return t["num"].get<int>();
    }
    return 0;
  };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(tap("backButton"), "backButton");  // today's prize: 50 coins
  ASSERT_EQ(me()["coin"], 1550);

  // Two quick taps open one shop, on dental care page 1.
  ASSERT_EQ(tap("btn_shop"), "btn_shop");
  tap("btn_shop");
  settle();
  EXPECT_EQ(contents("shopSlot3"),
            (std::vector<std::string>{"assets/obj/3_1.png", "ไหมขัดฟัน", "150"}));
  EXPECT_TRUE(hasText("1,550"));
  command({{"cmd", "screenshot"}, {"path", (dir() / "shop.png").string()}});

  // A second tap, and a tab, while the purchase runs change nothing: one tool, paid once.
  ASSERT_EQ(tap("buyButton3"), "buyButton3");
  EXPECT_NE(tap("buyButton3"), "buyButton3");
  EXPECT_NE(tap("typeButton2"), "typeButton2");
  settle();
  EXPECT_EQ(alertMessage(), "ซื้อแล้ว");
  pressOk();
  EXPECT_EQ(me()["coin"], 1400);
  EXPECT_TRUE(hasText("1,400"));
  EXPECT_TRUE(hasText("x 1,400"));
  EXPECT_EQ(held("3"), 2);

  // Items, page 2: the water bottle (250).
  ASSERT_EQ(tap("typeButton2"), "typeButton2");
  settle();
  ASSERT_EQ(tap("nextButton"), "nextButton");
  settle();
  EXPECT_EQ(contents("shopSlot1"),
            (std::vector<std::string>{"assets/obj/5_2.png", "ขวดน้ำดื่ม", "250"}));
  EXPECT_FALSE(shown("buyButton4"));
  ASSERT_EQ(tap("buyButton1"), "buyButton1");
  settle();
  pressOk();
  EXPECT_EQ(me()["coin"], 1150);
  ASSERT_EQ(tap("gobackButton"), "gobackButton");

  // The bag: the running shoes (id 9) and the water bottle (16) on the items tab.
  ASSERT_EQ(tap("btn_bag"), "btn_bag");
  settle();
  EXPECT_EQ(contents("bagSlot2"),
            (std::vector<std::string>{"assets/obj/3_1.png", "ไหมขัดฟัน", "x2"}));
  EXPECT_FALSE(shown("useButton1"));
  ASSERT_EQ(tap("typeButton2"), "typeButton2");
  settle();
  EXPECT_EQ(contents("bagSlot1"),
            (std::vector<std::string>{"assets/obj/9_2.png", "รองเท้าวิ่ง", "x1"}));
  EXPECT_EQ(contents("bagSlot2"), (std::vector<std::string>{"assets/obj/16.png", "ขวดน้ำดื่ม", "x1"}));
  command({{"cmd", "screenshot"}, {"path", (dir() / "bag.png").string()}});
  ASSERT_EQ(me()["speed"], 30);
  ASSERT_EQ(tap("useButton1"), "useButton1");
  EXPECT_NE(tap("useButton1"), "useButton1") << "the overlay takes the second tap";
  settle();
  EXPECT_EQ(alertMessage(), "ใช้แล้ว");
  pressOk();
  EXPECT_EQ(me()["speed"], 40);
  EXPECT_EQ(contents("bagSlot1").back(), "x0");
  EXPECT_TRUE(shown("btn_drink"));
  // At 40 km/h the water bottle would change nothing: it is kept.
  ASSERT_EQ(tap("useButton2"), "useButton2");
  settle();
  EXPECT_EQ(alertMessage(), "ไม่สามารถใช้ได้");
  pressOk();
  EXPECT_EQ(contents("bagSlot2").back(), "x1");

  ASSERT_EQ(tap("gobackButton"), "gobackButton");
  ASSERT_EQ(tap("btn_bag"), "btn_bag");
  settle();
  EXPECT_EQ(contents("bagSlot1"), (std::vector<std::string>{"assets/obj/1_1.png", "แปรงสีฟัน", "x2"}))
      << "every opening starts on dental care, page 1";
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
