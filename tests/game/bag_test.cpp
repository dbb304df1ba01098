// The bag as a player uses it: the pages it asks for, the pictures and counts of its slots, using
// an item, and the fresh start of every opening.
#include "run_panel_fixture.hpp"
#include "screens/run/run_header.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// One tool as load-bag.php lists it. The tests read name and num back as slot texts ("x2" for num
// 2), while id and pic decide which picture the slot shows.
json held(int id, const std::string& name, int num, const std::string& pic) {
  return {{"toolid", id}, {"name", name}, {"num", num}, {"pic", pic}};
}

// pageall is the number of pages the list has in all, not the page being answered, so it stays the
// same while a test pages through.
json page(json tools, int pageall) {
  return {{"tool", std::move(tools)}, {"pageall", pageall}};
}

// Gives count tools with ids from 9 up, three of each: items(4) holds ids 9 to 12, all below 16
// and so pictured by id.
json items(int count) {
  json tools = json::array();
  for (int i = 0; i < count; ++i)
    tools.push_back(held(9 + i, "ไอเท็ม", 3, "images/special/" + std::to_string(9 + i) + ".png"));
  return tools;
}

// In slot order, because the vectors compared with shownOf(kUse) must match in order as well as in
// content.
const std::vector<std::string> kUse{"useButton1", "useButton2", "useButton3", "useButton4"};

// Drives the bag through its buttons and scripted replies. Each load stays pending until the test
// answers it, so a test can look at the panel before and after the answer.
class BagTest : public RunPanelFixture {
 protected:
  void open() {
    enter();
    ASSERT_TRUE(tap("btn_bag"));
  }
  // The whole address is compared, so a change in the order of the parameters fails the tests too.
  // Type 1 is the dental-care tab.
  std::string bagUrl(int page, int type) {
    return std::string(kHost) + "load-bag.php?force&fbid=100&page=" + std::to_string(page) +
           "&type=" + std::to_string(type) + "&obj=4";
  }
  // The parameter hides the fixture's method of the same name, hence this->reply. The tap has to
  // come first, as it sends the request that is answered here.
  void toItems(const json& reply) {
    ASSERT_TRUE(tap("typeButton2"));
    this->reply("load-bag.php", reply.dump());
  }
};

TEST_F(BagTest, EachOpeningLoadsDentalCarePageOneWithoutUseButtons) {
  open();
  // Comparing the full list, not just its last entry, also proves that opening sent a single load.
  EXPECT_EQ(sent("load-bag.php"), std::vector<std::string>{bagUrl(1, 1)});
  EXPECT_TRUE(shown("popupLoad"));
  reply("load-bag.php", page({held(1, "แปรงสีฟัน", 2, "images/special/01.png")}, 2).dump());
  EXPECT_EQ(contents("bagSlot1"),
            (std::vector<std::string>{"assets/obj/1_1.png", "แปรงสีฟัน", "x2"}));
  EXPECT_TRUE(shownOf(kUse).empty());
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(sent("load-bag.php").back(), bagUrl(2, 1));
  reply("load-bag.php", page({held(3, "ไหมขัดฟัน", 1, "images/special/03.png"),
                              held(13, "แปรงสีฟันไฟฟ้า", 1, "images/special/13.png")},
                             2)
                            .dump());
  EXPECT_TRUE(shownOf(kUse).empty()) << "dental-care tools are never used, also after paging";

  ASSERT_TRUE(tap("gobackButton"));
  ASSERT_TRUE(tap("btn_bag"));
  EXPECT_EQ(sent("load-bag.php").back(), bagUrl(1, 1)) << "every opening loads";
}

TEST_F(BagTest, ToolsBelowSixteenArePicturedByIdAndLaterOnesByTheirPath) {
  open();
  reply("load-bag.php", page(json::array(), 1).dump());
  // Id 16 comes with picture 42 on purpose: a slot that still went by the id would show another
  // file. Counted from 1, characters 16 and 17 of "images/special/42.png" are "42", while
  // "pic.png" has only seven characters.
  toItems(page({held(15, "ไอเท็ม 15", 1, "images/special/15.png"),
                held(16, "ขวดน้ำดื่ม", 1, "images/special/42.png"), held(17, "ไม่มีรูป", 1, "pic.png")},
               1));
  EXPECT_EQ(contents("bagSlot1").front(), "assets/obj/15_2.png");
  EXPECT_EQ(contents("bagSlot2").front(), "assets/obj/42.png")
      << "characters 16 and 17 of the picture path";
  EXPECT_EQ(contents("bagSlot3"), (std::vector<std::string>{"ไม่มีรูป", "x1"}))
      << "a path too short names no picture";
  // Three items give three buttons. The one without a picture can still be used, and the empty
  // fourth slot offers nothing.
  EXPECT_EQ(shownOf(kUse), (std::vector<std::string>{"useButton1", "useButton2", "useButton3"}));
}

TEST_F(BagTest, UsingAnItemLowersItsCountAndSetsTheSpeed) {
  open();
  reply("load-bag.php", page(json::array(), 1).dump());
  toItems(page({held(9, "รองเท้าวิ่ง", 1, "images/special/09.png"),
                held(10, "เครื่องดื่มเกลือแร่", 3, "images/special/10.png")},
               1));
  ASSERT_TRUE(tap("useButton2"));
  EXPECT_EQ(
      sent("use-special.php"),
      std::vector<std::string>{std::string(kHost) + "use-special.php?force&fbid=100&toolid=10"});
  EXPECT_TRUE(shown("popupLoad"));
  // The speed comes as text here and as a number in the next reply; both forms must be read.
  reply("use-special.php", json{{"status", "true"}, {"speed", "20"}}.dump());
  EXPECT_EQ(me().speed, 20);
  EXPECT_EQ(contents("bagSlot2").back(), "x2");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, "ใช้แล้ว");
  const auto* head = dynamic_cast<run_header::RunHeader*>(game().run.head_game.get());
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->speedNumber().text(), "20");
  EXPECT_EQ(head->speedBar().file(), "assets/speedbar-20.png");
  // Closing each alert keeps alerts()[0] the one raised by the next use.
  engine().alerts().press(0);

  ASSERT_TRUE(tap("useButton2"));
  reply("use-special.php", json{{"status", "true"}, {"speed", 30}}.dump());
  EXPECT_EQ(contents("bagSlot2").back(), "x1") << "no reload between uses";
  EXPECT_EQ(me().speed, 30);
  // One load for each of the two tabs opened; the uses added none.
  EXPECT_EQ(sent("load-bag.php").size(), 2u);
  EXPECT_TRUE(me().tool.empty()) << "the inventory copy is left alone";
  engine().alerts().press(0);

  ASSERT_TRUE(tap("useButton1"));
  // A refused use carries a speed as well, and it must be ignored: the speed stays at the 30 set
  // before and the count at x1.
  reply("use-special.php", json{{"status", "false"}, {"speed", 10}}.dump());
  EXPECT_EQ(alerts()[0].message, "ไม่สามารถใช้ได้");
  EXPECT_EQ(me().speed, 30);
  EXPECT_EQ(contents("bagSlot1").back(), "x1");
}

// The single item on page 2 leaves one button on show, so going back has to bring the other three
// out again and not just refill the slots.
TEST_F(BagTest, PagingBackFromALastPageOfOneShowsAllFourUseButtons) {
  open();
  reply("load-bag.php", page(json::array(), 1).dump());
  toItems(page(items(4), 2));
  ASSERT_TRUE(tap("nextButton"));
  reply("load-bag.php", page(items(1), 2).dump());
  EXPECT_EQ(shownOf(kUse), std::vector<std::string>{"useButton1"});
  ASSERT_TRUE(tap("backButton"));
  reply("load-bag.php", page(items(4), 2).dump());
  EXPECT_EQ(shownOf(kUse), kUse);
  // The dental-care tab hides them at once, before its page comes.
  ASSERT_TRUE(tap("typeButton1"));
  EXPECT_TRUE(shownOf(kUse).empty());
}

TEST_F(BagTest, ClosingOnItemsPageTwoReopensOnDentalCarePageOne) {
  open();
  reply("load-bag.php", page(json::array(), 1).dump());
  toItems(page(items(4), 2));
  ASSERT_TRUE(tap("nextButton"));
  reply("load-bag.php", page(items(2), 2).dump());
  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_FALSE(shown("popupBag"));
  EXPECT_TRUE(enabled("btn_drink"));
  ASSERT_TRUE(tap("btn_bag"));
  EXPECT_EQ(sent("load-bag.php").back(), bagUrl(1, 1));
  EXPECT_TRUE(shownOf(kUse).empty());
  reply("load-bag.php", page({held(1, "แปรงสีฟัน", 2, "images/special/01.png")}, 1).dump());
  EXPECT_TRUE(shownOf(kUse).empty());
}

TEST_F(BagTest, AFailedLoadOrUseLeavesThePanelUsable) {
  open();
  failRequest("load-bag.php");
  EXPECT_FALSE(shown("popupLoad"));
  toItems(page(items(1), 1));
  ASSERT_TRUE(tap("useButton1"));
  failRequest("use-special.php");
  EXPECT_TRUE(alerts().empty());
  // The failed use takes nothing off the 3 that items() gave.
  EXPECT_EQ(contents("bagSlot1").back(), "x3");
  ASSERT_TRUE(tap("useButton1"));
  reply("use-special.php", json{{"status", "true"}}.dump());
  EXPECT_TRUE(alerts().empty()) << "a use without a speed cannot be shown";
  EXPECT_EQ(me().speed, 10);
  ASSERT_TRUE(tap("gobackButton"));
}

}  // namespace
}  // namespace lumora::testing
