// The missions panel as the player opens it from the menu bar: what it asks, the rows it shows
// from the local inventory, the hand-in and the help buttons that open the friend selection.
#include "mission_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The picture's path is built with dump(), so toolid has to be a number here: 1 gives
// images/special/01.png, while a text would bring its quotes into the path.
json tool(json toolid, const std::string& name, json require, const std::string& request) {
  return {{"toolid", toolid},
          {"name", name},
          {"pic", "images/special/0" + toolid.dump() + ".png"},
          {"require", require},
          {"request", request}};
}

// Province 7's mission: three toothbrushes and three toothpastes.
json twoTools(const std::string& success = "false") {
  // The same need of three comes once as a number and once as text, and only the second tool
  // allows a request for help.
  return {{"missionid", "7"},
          {"tool", {tool(1, "แปรงสีฟัน", 3, "false"), tool(2, "ยาสีฟัน", "3", "true")}},
          {"success", success}};
}

class MissionTest : public MissionFixture {
 protected:
  // A failed ASSERT in here leaves only this helper; the calling test runs on.
  void open(const json& mission) {
    ASSERT_TRUE(tap("btn_mission"));
    reply("load-mission.php", mission.dump());
  }
  std::vector<std::string> row(int n) { return texts("missionRow" + std::to_string(n)); }
};

TEST_F(MissionTest, RowsShowHeldAgainstRequiredAndTheHandInSendsTheRequiredCounts) {
  // Five of tool 1 and none of tool 2, so one row is above its need and the other has nothing.
  me().tool = {{"1", 5, "images/special/01.png", json::object()}};
  ASSERT_TRUE(tap("btn_mission"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-mission.php?force&fbid=100&provinceid=7");
  EXPECT_TRUE(shown("popupMission"));
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(enabled("btn_drink"));
  reply("load-mission.php", twoTools().dump());
  EXPECT_FALSE(shown("popupLoad"));

  // A count above the need is shown as it is; a tool not held counts 0.
  EXPECT_EQ(row(1), (std::vector<std::string>{"แปรงสีฟัน", "5 / 3"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"ยาสีฟัน", "0 / 3"}));
  EXPECT_TRUE(row(3).empty());
  // The help button follows the tool's request flag, "false" for tool 1 and "true" for tool 2. Row
  // 3 has no tool and so no button.
  EXPECT_FALSE(visible("helpButton1"));
  EXPECT_TRUE(visible("helpButton2"));
  EXPECT_FALSE(visible("helpButton3"));
  EXPECT_TRUE(shown("checkButton"));
  EXPECT_FALSE(visible("successStamp"));

  // Each tool's picture comes into its row, 60 x 60, saved under the tool's id.
  EXPECT_TRUE(pending(std::string(kHost) + "images/special/01.png"));
  // The part ends in 0 so that it matches both 01.png and 02.png.
  answerPictures("images/special/0");
  // The class name is needed because the new variable picture already hides the method of that
  // name in its own initializer.
  const engine::Image* picture = MissionFixture::picture("missionRow1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->file(), "1.png");
  EXPECT_EQ(picture->width(), 60);

  ASSERT_TRUE(tap("checkButton"));
  // tool1 is 3, the need, although the player holds 5. The third slot is sent with an empty value
  // because the mission has only two tools.
  EXPECT_EQ(lastUrl(), std::string(kHost) +
                           "send-mission.php?force&fbid=100&provinceid=7&missionid=7&tool1=3"
                           "&tool2=3&tool3=");
  EXPECT_TRUE(shown("popupLoad"));
  // A refusal may leave out the coins; it is still read, raises the alert and keeps the button for
  // another try.
  reply("send-mission.php", R"({"status":"false"})");
  EXPECT_FALSE(shown("popupLoad"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, "ภารกิจยังไม่สมบูรณ์");
  EXPECT_TRUE(shown("checkButton"));
  EXPECT_EQ(me().coin, 1000);
}

TEST_F(MissionTest, AHandInAddsTheCoinsAndLeavesTheInventoryAlone) {
  me().tool = {{"1", 3, "images/special/01.png", json::object()},
               {"2", 3, "images/special/02.png", json::object()}};
  open(twoTools());
  ASSERT_TRUE(tap("checkButton"));
  reply("send-mission.php", R"({"status":"true","coin":"300"})");
  // 1000 + 300, with the reward given as text.
  EXPECT_EQ(me().coin, 1300);
  EXPECT_EQ(runCoinText(), "x 1,300");
  ASSERT_EQ(me().tool.size(), 2u);
  EXPECT_EQ(me().tool[0].num, 3);
  EXPECT_EQ(me().tool[1].num, 3);
  EXPECT_FALSE(visible("checkButton"));
  EXPECT_TRUE(visible("successStamp"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "ภารกิจเสร็จสมบูรณ์");

  // The stamp stays on the next opening, whatever that reply says.
  ASSERT_TRUE(engine().alerts().press("OK"));
  ASSERT_TRUE(tap("backButton"));
  // This reply says success "false" again, so the stamp can only come from what the game kept
  // after the hand-in.
  open(twoTools());
  EXPECT_TRUE(visible("successStamp"));
  EXPECT_FALSE(visible("checkButton"));
}

TEST_F(MissionTest, ACompletedMissionOpensStampedWithEveryRowFull) {
  me().tool = {{"1", 5, "images/special/01.png", json::object()}};
  // The player holds 5 and 0, yet both rows read 3 / 3: once the mission is complete the need is
  // shown as the count and the inventory is not consulted.
  open(twoTools("true"));
  EXPECT_TRUE(visible("successStamp"));
  EXPECT_FALSE(visible("checkButton"));
  EXPECT_EQ(row(1), (std::vector<std::string>{"แปรงสีฟัน", "3 / 3"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"ยาสีฟัน", "3 / 3"}));
}

TEST_F(MissionTest, AFailedOrUnreadableLoadLeavesThePanelAsItWas) {
  // A good load comes first so that the failures below have rows to leave in place.
  open(twoTools());
  ASSERT_TRUE(tap("backButton"));
  ASSERT_TRUE(tap("btn_mission"));
  failRequest("load-mission.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(row(2), (std::vector<std::string>{"ยาสีฟัน", "0 / 3"}));
  ASSERT_TRUE(tap("backButton"));
  ASSERT_TRUE(tap("btn_mission"));
  // Without a missionid the reply is refused whole, so its empty tool list does not clear the
  // rows.
  reply("load-mission.php", R"({"tool":[]})");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(row(2), (std::vector<std::string>{"ยาสีฟัน", "0 / 3"}));

  // The panel can still hand in after both bad loads. A request that fails ends without an alert,
  // unlike a refusal by the server.
  ASSERT_TRUE(tap("checkButton"));
  failRequest("send-mission.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(alerts().empty());
}

TEST_F(MissionTest, AHelpButtonOpensTheFriendSelectionOverThePanelWithItsButtonsFrozen) {
  open(twoTools());
  ASSERT_TRUE(tap("helpButton2"));
  EXPECT_TRUE(shown("popupSelectfriend"));
  EXPECT_TRUE(shown("popupMission"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=1");
  for (const char* id : {"checkButton", "helpButton2"})
    EXPECT_FALSE(enabled(id)) << id;
  reply("load-all-friend.php", R"({"thumb":[],"pageall":0})");

  // Closing the selection gives the missions panel its buttons back, and closing that the run
  // screen's.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupSelectfriend"));
  EXPECT_TRUE(shown("popupMission"));
  EXPECT_TRUE(enabled("checkButton"));
  EXPECT_TRUE(enabled("helpButton2"));
  // Only one layer is released at a time: the run screen stays frozen while the missions panel is
  // open.
  EXPECT_FALSE(enabled("btn_drink"));
  // Both panels close by the id backButton; with the selection gone, the tap reaches the missions
  // panel.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupMission"));
  EXPECT_TRUE(enabled("btn_drink"));
}

}  // namespace
}  // namespace lumora::testing
