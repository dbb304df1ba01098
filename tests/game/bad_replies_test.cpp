// Whatever a server sends, the game neither crashes nor freezes: each reply below is wrong in
// its own way (not an object, wrong types, missing fields, huge numbers, nested junk), and after
// every one the screen still answers the player.
#include "fixture.hpp"

namespace lumora::testing {
namespace {

const char* const kBadBodies[] = {
    "",
    "not json",
    "null",
    "[]",
    "42",
    "\"true\"",
    "{}",
    R"({"status":"true"})",
    R"({"status":true,"openapp":1,"register":[],"character":{},"zone":null,"ends":7})",
    R"({"status":"true","water":"lots","speed":[40],"coin":{"a":1},"tool":"none"})",
    R"({"status":"true","water":1e308,"speed":-1e308,"coin":"99999999999999999999999"})",
    R"({"status":"true","random":[1,"x",null,{"chaid":[],"friendid":{}}],"thumb":{"a":1}})",
    R"({"status":"true","quiz1":"true","quiz2":"true","quiz3":"true","blink":"x","stoptime":"0"})",
    R"({"status":"true","chaid":"99","zoneid":"-4","provinceid":"1000","kilometer":"x.y",
        "friendnum":"many","speed":15,"water":-3,"coin":"12abc","currentrun":[],"endrun":{}})",
    // Readable run data with odd values: the scene is built from it, and everything else the
    // screen asks for gets the same odd answer.
    R"({"status":"true","chaid":"99","zoneid":"-4","provinceid":"1000","kilometer":"1e9",
        "friendnum":"3","speed":15,"water":-3,"coin":"12","currentrun":[],"endrun":{},
        "random":[{"chaid":"77","friendid":"../x"},{"chaid":0}],"quiz1":"true","quiz2":"true",
        "quiz3":"true","checkinid":{},"blinkid":[],"stoptime":0,"thumb":[{"friendid":"/"}],
        "blink":{"name":5,"num":[]}})",
};

class BadReplies : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { boot(); }

  // Answers everything pending with the body, a few rounds, as a hostile server would.
  void answerAll(const std::string& body) {
    for (int round = 0; round < 6; ++round) {
      while (!net().pending().empty())
        net().respondAt(0, {true, 200, body});
      step();
    }
  }
};

TEST_P(BadReplies, TitleScreenStaysUsable) {
  go("home");
  ASSERT_TRUE(tap("startButton"));
  answerAll(GetParam());
  while (!alerts().empty())
    engine().alerts().press(0);
  step();
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_FALSE(find("popupLoad")) << "the overlay never stays up after a bad reply";
}

TEST_P(BadReplies, RunScreenStaysUsable) {
  me().fbid = "100";
  me().daily = "false";
  go("playGame");
  answerAll(GetParam());
  EXPECT_EQ(currentScreen(), "playGame");
  if (!find("btn_drink")) {
    // Nothing could be built: the player is offered another try, which asks again.
    ASSERT_EQ(alerts().size(), 1u);
    ASSERT_EQ(alerts()[0].buttons.size(), 2u);
    const std::size_t asked = sentCount("load-my-data.php");
    engine().alerts().press(0);
    step();
    EXPECT_EQ(sentCount("load-my-data.php"), asked + 1);
    return;
  }
  // Whatever was built, the buttons that are there still act and never leave the overlay up.
  for (const char* id : {"btn_drink", "btn_checkin", "btn_blink", "btn_slogan", "btn_job",
                         "btn_knowledge", "btn_message", "btn_bag", "btn_right", "btn_invite"}) {
    while (!alerts().empty())
      engine().alerts().press(0);
    step();
    if (!find(id)) continue;
    tap(id);
    answerAll(GetParam());
    EXPECT_FALSE(find("popupLoad")) << id;
  }
}

using OddRunData = BadReplies;

TEST_F(OddRunData, StillBuildsTheScene) {
  me().fbid = "100";
  me().daily = "false";
  go("playGame");
  answerAll(kBadBodies[std::size(kBadBodies) - 1]);
  EXPECT_TRUE(find("btn_drink"));
  EXPECT_TRUE(find("btn_home"));
  EXPECT_TRUE(alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, BadReplies, ::testing::ValuesIn(kBadBodies));

}  // namespace
}  // namespace lumora::testing
