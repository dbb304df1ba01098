// Zone selection: the zone and its first province go to the server, and the run begins.
#include "fixture.hpp"

namespace lumora::testing {
namespace {

using Ints = std::vector<int>;

const std::string kHost = "http://127.0.0.1:8080/";

class SelectRunTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100001";
    // Zone selection follows the title screen, whose music plays on.
    appData().playsound(1);
    go("selectrun");
  }
};

TEST_F(SelectRunTest, EachZoneSendsItsFirstProvince) {
  const std::pair<const char*, int> zones[] = {
      {"zone1", 1}, {"zone2", 21}, {"zone3", 37}, {"zone4", 57}, {"zone5", 64}};
  int zoneid = 0;
  // zoneid is counted along with the table, so the rows must stay in zone order. The failure at
  // the end of each round takes the request off, so that the next zone can be tapped.
  for (const auto& [button, province] : zones) {
    ++zoneid;
    ASSERT_TRUE(tap(button));
    EXPECT_EQ(lastUrl(), kHost + "send-zone.php?force&fbid=100001&zoneid=" +
                             std::to_string(zoneid) + "&provinceid=" + std::to_string(province));
    EXPECT_EQ(me().zoneid, zoneid);
    EXPECT_EQ(me().provinceid, province);
    failRequest("send-zone.php");
  }
}

TEST_F(SelectRunTest, AnAcceptedZoneStartsTheRunWithTheDailyPrize) {
  ASSERT_TRUE(tap("zone3"));
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(tap("zone1")) << "the overlay takes taps while the request runs";
  EXPECT_EQ(sentCount("send-zone.php"), 1u);
  reply("send-zone.php", R"({"status":"true"})");
  step();
  EXPECT_EQ(me().zone, "true");
  EXPECT_EQ(me().daily, "true");
  // Track 2 takes over from track 1, which SetUp started; a refusal leaves track 1 on.
  EXPECT_EQ(appData().playing(), Ints{2});
  ASSERT_EQ(currentScreen(), "playGame");

  // The daily prize waits for the player's data: the accepted zone sets daily, and the popup is
  // checked once this reply is in.
  reply("load-my-data.php",
        R"({"chaid":"5","kilometer":"0.0","friendnum":0,"speed":40,"water":100,"zoneid":"3",
            "provinceid":37,"provincestart":"นครราชสีมา","provinceend":"ชัยภูมิ","currentrun":0,
            "endrun":115,"coin":0})");
  EXPECT_TRUE(shown("popupDaily"));
}

TEST_F(SelectRunTest, ARefusalOrAFailureKeepsThePlayerHere) {
  ASSERT_TRUE(tap("zone4"));
  reply("send-zone.php", R"({"status":"false"})");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(me().zone, "");
  EXPECT_EQ(me().daily, "");
  EXPECT_EQ(appData().playing(), Ints{1});
  // Zone and province are stored at the tap, so a refusal leaves 4 and 57 in place, while zone and
  // daily stay empty without an accepted reply.
  EXPECT_EQ(me().zoneid, 4);
  EXPECT_EQ(me().provinceid, 57);

  ASSERT_TRUE(tap("zone2"));
  // A reply that is not JSON ends like a refusal: the overlay goes and the screen stays.
  reply("send-zone.php", "<html>");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(currentScreen(), "selectrun");
  EXPECT_EQ(appData().playing(), Ints{1});
}

}  // namespace
}  // namespace lumora::testing
