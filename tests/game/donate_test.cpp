// The donation screen and its donate-more panel.
#include "app/inventory.hpp"
#include "fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

const std::string kHost = "http://127.0.0.1:8080/";

// The picture path holds "images/tool" and the id, the part of the address that answerPage() looks
// for.
json tool(int id, int num) {
  return {{"toolid", id},
          {"name", "แปรงสีฟัน"},
          {"num", num},
          {"pic", "images/tool" + std::to_string(id) + ".png"}};
}
// The total donated is text by default; one test passes a number instead, and both must show with
// a thousands separator.
json page(json tools, int pageall = 1, const json& donateall = "12345") {
  return {{"tool", std::move(tools)}, {"pageall", pageall}, {"donateall", donateall}};
}

// SetUp sets the player's id before going to the screen, because entering it sends the first list
// request with that id in its address. Each test therefore starts with page 1 pending.
class DonateTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100001";
    go("donate");
  }
  // Answers the list and every picture it asked for.
  void answerPage(const json& body) {
    // The list goes first, since its answer is what sends the picture requests. Each pass of the
    // loop settles one of them, so it ends when none is pending.
    reply("load-donate.php", body.dump());
    while (pending("images/tool"))
      reply("images/tool", pngBytes());
  }
  // Needs the id of a text that is on show.
  std::string text(const std::string& id) { return dynamic_cast<engine::Text*>(find(id))->text(); }
};

TEST_F(DonateTest, TheOverlayWaitsForEveryPictureOfThePageEvenOneThatFails) {
  EXPECT_EQ(lastUrl(), kHost + "load-donate.php?force&fbid=100001&page=1");
  reply("load-donate.php", page({tool(1, 2), tool(3, 1)}).dump());
  EXPECT_EQ(text("donateall"), "12,345");
  EXPECT_EQ(text("donateNum1"), "2");
  EXPECT_TRUE(shown("popupLoad"));
  // The overlay goes once both pictures are settled, and a failed one counts as settled. Otherwise
  // one missing picture would block the screen.
  failRequest("images/tool1.png");
  EXPECT_TRUE(shown("popupLoad"));
  reply("images/tool3.png", pngBytes());
  EXPECT_FALSE(shown("popupLoad"));
}

// The confirmation panel takes every touch on its card: the list's arrows beneath it, which
// its own buttons overlap, neither page nor answer.
TEST_F(DonateTest, TheConfirmationPanelTakesTheTouchesOnItsCard) {
  // With three pages in all, the next arrow would send a request if the touch got through to it.
  answerPage(page({tool(1, 2)}, 3));
  engine::Node* next = nullptr;
  for (const auto& child : engine().composer().screen("donate")->view().children()) {
    if (child->id == "nextButton") next = child.get();
  }
  ASSERT_NE(next, nullptr);
  // The tap is made at this point and not by id, so that whatever lies on top there decides who
  // takes the touch.
  const engine::Point arrow = next->worldBounds().centre();
  ASSERT_TRUE(tap("donateButton1"));
  ASSERT_TRUE(shown("popupDonatemore"));
  EXPECT_FALSE(dynamic_cast<engine::Button*>(next)->enabled());
  const std::size_t sent = net().log().size();
  const auto hit = driver().tapAt(arrow);
  EXPECT_NE(hit.node, next);
  EXPECT_EQ(net().log().size(), sent) << "a tap on the panel paged the list beneath";
  EXPECT_TRUE(shown("popupDonatemore"));
}

// The page lists tool 5 but the player's inventory is empty, so the count is held at 0 both by the
// upper limit of plus and by the lower limit of minus.
TEST_F(DonateTest, ANotHeldToolOffersNothingToConfirm) {
  answerPage(page({tool(5, 1)}));
  ASSERT_TRUE(tap("donateButton1"));
  EXPECT_TRUE(shown("popupDonatemore"));
  EXPECT_FALSE(enabled("gobackButton"));
  EXPECT_EQ(text("donateCount"), "x 0");
  EXPECT_FALSE(shown("okButton"));
  ASSERT_TRUE(tap("plusButton"));
  ASSERT_TRUE(tap("delButton"));
  EXPECT_EQ(text("donateCount"), "x 0");
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupDonatemore"));
  EXPECT_TRUE(enabled("gobackButton"));
  const std::size_t sent = net().log().size();
  ASSERT_TRUE(tap("donateButton2")) << "an empty slot's add button";
  EXPECT_FALSE(shown("popupDonatemore"));
  EXPECT_EQ(net().log().size(), sent);
}

TEST_F(DonateTest, DonatingAllThreeTakesThemFromTheInventoryAndReloadsThePage) {
  me().tool = {{"5", 3, "images/tool5.png"}};
  answerPage(page({tool(5, 3)}));
  ASSERT_TRUE(tap("donateButton1"));
  EXPECT_EQ(text("donateCount"), "x 1");
  // The count starts at 1, so four taps would make 5 without the limit of 3 held.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(tap("plusButton"));
  EXPECT_EQ(text("donateCount"), "x 3") << "no more than held";
  ASSERT_TRUE(tap("okButton"));
  EXPECT_EQ(lastUrl(), kHost + "send-donate.php?force&fbid=100001&toolid=5&num=3");
  EXPECT_FALSE(tap("okButton")) << "the overlay takes a second tap";

  // After a refusal the panel and the inventory are unchanged, so the same donation can be sent
  // again.
  reply("send-donate.php", R"({"status":"false"})");
  EXPECT_TRUE(shown("popupDonatemore")) << "a refusal keeps the panel";
  EXPECT_EQ(heldCount(me().tool, "5"), 3);
  ASSERT_TRUE(tap("okButton"));
  reply("send-donate.php", R"({"status":"true"})");
  EXPECT_FALSE(shown("popupDonatemore"));
  // Giving away all three removes the entry; it does not stay behind with a count of 0.
  EXPECT_EQ(heldCount(me().tool, "5"), std::nullopt);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "ขอบคุณที่ร่วมบริจาคอุปกรณ์");
  EXPECT_EQ(lastUrl(), kHost + "load-donate.php?force&fbid=100001&page=1");
  answerPage(page({tool(6, 1)}, 1, 12348));
  EXPECT_EQ(text("donateall"), "12,348");
  engine().alerts().press(0);
}

TEST_F(DonateTest, ArrowsStayWithinThePages) {
  answerPage(page({tool(1, 1), tool(2, 1), tool(3, 1)}, 2));
  std::size_t loads = sentCount("load-donate.php");
  ASSERT_TRUE(tap("backButton"));
  EXPECT_EQ(sentCount("load-donate.php"), loads) << "no page before the first";
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(lastUrl(), kHost + "load-donate.php?force&fbid=100001&page=2");
  answerPage(page({tool(4, 1)}, 2));
  // The arrow is still enabled on the last page, so it is the page limit that stops the request
  // and not a disabled button.
  EXPECT_TRUE(enabled("nextButton"));
  loads = sentCount("load-donate.php");
  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(sentCount("load-donate.php"), loads) << "pageall 2 on page 2";
}

}  // namespace
}  // namespace lumora::testing
