// The shop as a player uses it: the pages it asks for, what each slot shows, purchases and
// what they change, and the tab and page it keeps.
#include "run_panel_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// price is passed as json so that a test can write it as a number or as text, both of which the
// shop must show. Id 3 gives images/special/03.png, the picture a purchase stores.
json tool(int id, const std::string& name, const json& price) {
  return {{"toolid", id},
          {"name", name},
          {"price", price},
          {"pic", "images/special/0" + std::to_string(id) + ".png"}};
}

json page(json tools, int pageall) {
  return {{"tool", std::move(tools)}, {"pageall", pageall}};
}

const std::vector<std::string> kBuy{"buyButton1", "buyButton2", "buyButton3", "buyButton4"};
// frozen() reports in this order and the tests compare whole vectors, so the order counts.
// buyButton1 answers for the four buy buttons.
const std::vector<std::string> kPanelButtons{"gobackButton", "typeButton1", "typeButton2",
                                             "backButton",   "nextButton",  "buyButton1"};

class ShopTest : public RunPanelFixture {
 protected:
  // Opens the shop and answers its first page: three dental-care tools on the only page.
  void open(const json& first = page({tool(1, "แปรงสีฟัน", 100), tool(2, "ยาสีฟัน", "120"),
                                      tool(3, "ไหมขัดฟัน", 150)},
                                     1)) {
    enter();
    ASSERT_TRUE(tap("btn_shop"));
    reply("load-shop.php", first.dump());
  }
  // obj=4 matches the four slots. The parameter named page hides the function page in here.
  std::string shopUrl(int page, int type) {
    return std::string(kHost) + "load-shop.php?force&page=" + std::to_string(page) +
           "&type=" + std::to_string(type) + "&obj=4";
  }
  // Lists buttons that are visible but disabled. A hidden one is left out, which is why buyButton1
  // is missing while the first page loads.
  std::vector<std::string> frozen() {
    std::vector<std::string> out;
    for (const auto& id : kPanelButtons) {
      if (shown(id) && !enabled(id)) out.push_back(id);
    }
    return out;
  }
};

TEST_F(ShopTest, OpeningLoadsTheKeptPageAndFillsASlotPerRecord) {
  enter();
  ASSERT_TRUE(tap("btn_shop"));
  EXPECT_EQ(sent("load-shop.php"), std::vector<std::string>{shopUrl(1, 1)})
      << "the catalogue is asked for without the player's id";
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_EQ(frozen(), (std::vector<std::string>{"gobackButton", "typeButton1", "typeButton2",
                                                "backButton", "nextButton"}))
      << "every button waits for the page";

  reply(
      "load-shop.php",
      page({tool(1, "แปรงสีฟัน", 100), tool(2, "ยาสีฟัน", "120"), tool(3, "ไหมขัดฟัน", 150)}, 1).dump());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(frozen().empty());
  EXPECT_EQ(shownOf(kBuy), (std::vector<std::string>{"buyButton1", "buyButton2", "buyButton3"}));
  EXPECT_EQ(contents("shopSlot1"),
            (std::vector<std::string>{"assets/obj/1_1.png", "แปรงสีฟัน", "100"}));
  EXPECT_EQ(contents("shopSlot2"), (std::vector<std::string>{"assets/obj/2_1.png", "ยาสีฟัน", "120"}))
      << "the price as the reply wrote it";
  EXPECT_TRUE(contents("shopSlot4").empty());
  EXPECT_EQ(contents("popupShop").back(), "1,000") << "the coin count";

  // One page only: the arrows send nothing.
  ASSERT_TRUE(tap("nextButton"));
  ASSERT_TRUE(tap("backButton"));
  EXPECT_EQ(sent("load-shop.php").size(), 1u);
}

TEST_F(ShopTest, ArrowsPageWithinTheCountAndATabStartsAtPageOne) {
  open();
  ASSERT_TRUE(tap("typeButton2"));
  EXPECT_EQ(sent("load-shop.php").back(), shopUrl(1, 2));
  // The marked tab has the higher alpha. While the request runs the first tab's page is still on
  // view, so the mark moves with the reply and not with the tap.
  EXPECT_LT(find("typeButton2")->alpha, find("typeButton1")->alpha)
      << "the tab marked is that of the page on view";
  reply("load-shop.php",
        page({tool(9, "รองเท้าวิ่ง", 500), tool(10, "เครื่องดื่มเกลือแร่รสส้มเย็น", 300)}, 3).dump());
  EXPECT_LT(find("typeButton1")->alpha, find("typeButton2")->alpha);
  // A long name keeps to one line within its slot, clear of the picture.
  const auto* slot = static_cast<engine::Group*>(find("shopSlot2"));
  const auto* name = dynamic_cast<const engine::Text*>(slot->children()[1].get());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->lines().size(), 1u);
  EXPECT_LE(name->boundsInParent().width, 108.5f);
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(sent("load-shop.php").back(), shopUrl(2, 2));
  reply("load-shop.php",
        page({tool(16, "ขวดน้ำดื่ม", 250), tool(17, "ผ้าคาดศีรษะ", 600), tool(18, "นาฬิกาจับเวลา", 1500),
              tool(19, "ขวด", 1), tool(20, "เกิน", 1)},
             3)
            .dump());
  EXPECT_EQ(shownOf(kBuy), kBuy) << "records past the fourth are left out";
  // With four slots a page, the picture number is (page - 1) * 4 + slot: slot 1 of page 2 gives 5
  // and slot 4 gives 8, and the tab follows the underscore. The record's toolid, 16 here, plays no
  // part.
  EXPECT_EQ(contents("shopSlot1").front(), "assets/obj/5_2.png") << "pictures count across pages";
  EXPECT_EQ(find("backButton")->alpha, 1) << "page 2 of 3 has pages both ways";
  EXPECT_EQ(find("nextButton")->alpha, 1);
  EXPECT_EQ(contents("shopSlot4").front(), "assets/obj/8_2.png");
  ASSERT_TRUE(tap("nextButton"));
  // The count is still 3 while the page is empty, so the arrows go by the page count and not by
  // the records.
  reply("load-shop.php", page(json::array(), 3).dump());
  EXPECT_TRUE(shownOf(kBuy).empty()) << "an empty page shows no buy button";
  EXPECT_TRUE(contents("shopSlot1").empty());
  EXPECT_LT(find("nextButton")->alpha, 0.5f) << "the last page's next arrow is drawn faint";
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(sent("load-shop.php").back(), shopUrl(3, 2)) << "page 3 is the last";

  ASSERT_TRUE(tap("typeButton1"));
  EXPECT_EQ(sent("load-shop.php").back(), shopUrl(1, 1));
  reply("load-shop.php", page({tool(1, "แปรงสีฟัน", 100)}, 3).dump());
  EXPECT_LT(find("backButton")->alpha, 0.5f) << "the first page's back arrow is drawn faint";
  EXPECT_EQ(find("nextButton")->alpha, 1);
  ASSERT_TRUE(tap("typeButton1"));
  // The six are page 1 of tab 1, pages 1, 2 and 3 of tab 2, and page 1 of tab 1 twice; the tap on
  // the last page's arrow added none.
  EXPECT_EQ(sent("load-shop.php").size(), 6u) << "the tab shown loads its first page again";
}

TEST_F(ShopTest, APurchaseIsMirroredInBothCoinTextsAndTheInventory) {
  // The player holds two of tool 1, with the id as text while the shop's reply gives a number, so
  // the purchase further down must match them across types.
  me().tool = {{"1", 2, "images/special/01.png", json::object()}};
  open();
  ASSERT_TRUE(tap("buyButton3"));
  EXPECT_EQ(sent("buy-tool.php"),
            std::vector<std::string>{std::string(kHost) +
                                     "buy-tool.php?force&fbid=100&price=150&toolid=3"});
  EXPECT_FALSE(shown("popupLoad")) << "a purchase freezes the panel alone";
  EXPECT_EQ(frozen(), kPanelButtons);
  EXPECT_FALSE(tap("buyButton3"));
  EXPECT_EQ(sent("buy-tool.php").size(), 1u) << "a second tap waits for the first";

  reply("buy-tool.php", json{{"status", "true"}}.dump());
  // 1000 - 150 = 850 here, and the second purchase takes 100 more, down to 750.
  EXPECT_EQ(me().coin, 850);
  EXPECT_EQ(contents("popupShop").back(), "850");
  EXPECT_EQ(runCoinText(), "x 850");
  ASSERT_EQ(me().tool.size(), 2u);
  // A tool not held yet is added at the end with a count of one, taking its picture from the
  // shop's record.
  EXPECT_EQ(me().tool[1].toolid, "3");
  EXPECT_EQ(me().tool[1].num, 1);
  EXPECT_EQ(me().tool[1].pic, "images/special/03.png");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, "ซื้อแล้ว");
  EXPECT_TRUE(frozen().empty());
  engine().alerts().press(0);

  ASSERT_TRUE(tap("buyButton1"));
  reply("buy-tool.php", json{{"status", "true"}}.dump());
  EXPECT_EQ(me().tool[0].num, 3) << "a tool held gains one";
  EXPECT_EQ(me().coin, 750);
}

TEST_F(ShopTest, ARefusedOrFailedPurchaseChangesNothing) {
  open();
  ASSERT_TRUE(tap("buyButton2"));
  reply("buy-tool.php", json{{"status", "false"}}.dump());
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "ไม่สามารถซื้อได้");
  engine().alerts().press(0);
  ASSERT_TRUE(tap("buyButton2"));
  // A refusal is told to the player, a failed request is not; both leave coins and inventory alone
  // and free the buttons for another try.
  failRequest("buy-tool.php");
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(me().coin, 1000);
  EXPECT_EQ(runCoinText(), "x 1,000");
  EXPECT_TRUE(me().tool.empty());
  EXPECT_TRUE(frozen().empty());
}

TEST_F(ShopTest, AFailedPageLeavesThePreviousOneUsable) {
  open();
  ASSERT_TRUE(tap("typeButton2"));
  failRequest("load-shop.php");
  ASSERT_TRUE(tap("typeButton2"));
  // This reply is valid JSON but its tool is not a list, so it is treated like a failed page: slot
  // 3 keeps its record of tab 1.
  reply("load-shop.php", json{{"tool", "none"}, {"pageall", 1}}.dump());
  EXPECT_EQ(contents("shopSlot3"),
            (std::vector<std::string>{"assets/obj/3_1.png", "ไหมขัดฟัน", "150"}));
  EXPECT_TRUE(frozen().empty());
  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_FALSE(shown("popupShop"));
}

TEST_F(ShopTest, ReopeningShowsThePageLeftAndANewRunScreenLoadsIt) {
  open();
  ASSERT_TRUE(tap("typeButton2"));
  reply("load-shop.php", page({tool(9, "รองเท้าวิ่ง", 500)}, 2).dump());
  ASSERT_TRUE(tap("nextButton"));
  reply("load-shop.php", page({tool(16, "ขวดน้ำดื่ม", 250)}, 2).dump());
  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_TRUE(enabled("btn_shop"));
  ASSERT_TRUE(tap("btn_shop"));
  // The three were sent by open, the tab and the arrow, so reopening within the same run screen
  // shows the page without asking again.
  EXPECT_EQ(sent("load-shop.php").size(), 3u);
  EXPECT_EQ(contents("shopSlot1"),
            (std::vector<std::string>{"assets/obj/5_2.png", "ขวดน้ำดื่ม", "250"}));
  ASSERT_TRUE(tap("gobackButton"));

  // Leaving for the map and entering again gives a new run screen, whose shop must load afresh,
  // yet it asks for page 2 of tab 2, so both are kept outside the panel.
  go("map");
  enter();
  ASSERT_TRUE(tap("btn_shop"));
  EXPECT_EQ(sent("load-shop.php").back(), shopUrl(2, 2)) << "the tab and page outlive the panel";
}

}  // namespace
}  // namespace lumora::testing
