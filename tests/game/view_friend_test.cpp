// The friend view, reached through switchfriend as a thumbnail tap reaches it: what it asks,
// what it draws at which pace, the send-water button, leaving it and going on to another friend.
#include "fixture.hpp"
#include "screens/run/runner.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// Boots a game and plays the network's part, so that the friend view can be checked from picking a
// friend to leaving it. A test writes the friend's id and flag into the shared friend record, goes
// through the relay screen and answers the load request. It then looks at the drawn nodes, the
// typed nodes of the view, the sent addresses and the alerts. The layers exist only after a good
// reply; until then the overlay stands alone. The player set up before each test supplies the
// coins, water and speed shown beside the friend's data.
const std::string kHost = "http://127.0.0.1:8080/";
const std::string kTitle = "ข้อความแจ้งเตือน";

// The default reply mixes forms: chaid and endrun are numbers, zoneid and currentrun are texts.
// Both parameters are json, so a caller can pass 7, "12" or "x".
json friendData(const json& zoneid = "2", const json& provinceid = 7) {
  return {{"status", "true"},           {"chaid", 4},
          {"zoneid", zoneid},           {"provinceid", provinceid},
          {"provincestart", "เชียงใหม่"}, {"provinceend", "ลำพูน"},
          {"currentrun", "12.5"},       {"endrun", 60}};
}

class ViewFriendTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().fbfullname = "Somchai Jaidee";
    me().fbfirstname = "Somchai";
    me().coin = 1500;
    me().speed = 40;
    me().water = 90;
    // These provinces differ from the friend's เชียงใหม่ and ลำพูน, so a header that read the
    // wrong record would show.
    me().provincestart = "กรุงเทพมหานคร";
    me().provinceend = "นนทบุรี";
  }

  // A thumbnail tap: the friend's id and flag, then the relay.
  void pick(const std::string& fbid, const json& send = "true") {
    // The record has to be filled before the relay runs, because the friend view takes the id for
    // its request from it.
    appData().friend_.fbid = fbid;
    appData().friend_.send = send;
    go("switchfriend");
    // One step is enough for the relay to hand over: afterwards viewFriend is the current screen
    // and its load request is out.
    step();
  }
  // Can be called again within a test; going through the relay starts a new visit even when the
  // friend view is already up.
  void visit(const std::string& fbid, const json& data = friendData(), const json& send = "true") {
    pick(fbid, send);
    reply("load-friend-data.php", data.dump());
  }

  std::vector<json> drawn() { return driver().drawn(); }
  std::vector<std::string> shownImages() {
    std::vector<std::string> out;
    for (const auto& n : drawn()) {
      // A node without a shown flag counts as hidden.
      if (n.value("shown", false) && n.contains("image")) out.push_back(n["image"]);
    }
    return out;
  }
  bool drawsImage(const std::string& file) {
    const auto images = shownImages();
    return std::find(images.begin(), images.end(), file) != images.end();
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (const auto& n : drawn()) {
      if (n.value("shown", false) && n.contains("text")) out.push_back(n["text"]);
    }
    return out;
  }
  bool showsText(const std::string& text) {
    const auto texts = shownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Every node of the view of one kind, found by type.
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    collect(engine().composer().currentScreen()->view(), out);
    return out;
  }
  template <class T>
  static void collect(engine::Node& node, std::vector<T*>& out) {
    // A node is tested before its children, and the children are walked in order, so the result
    // follows the tree. The pace test depends on this to find the road at index 0 and the runner
    // at index 1.
    if (auto* t = dynamic_cast<T*>(&node)) out.push_back(t);
    if (auto* g = dynamic_cast<engine::Group*>(&node)) {
      for (const auto& c : g->children())
        collect(*c, out);
    }
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& a : alerts()) {
      // The title is checked while gathering, so a wrong one fails the calling test although only
      // messages are returned.
      EXPECT_EQ(a.title, kTitle);
      out.push_back(a.message);
    }
    return out;
  }
};

TEST_F(ViewFriendTest, EnteringLoadsTheFriendAndBuildsTheLayersInOrder) {
  // Picks without answering, so that the waiting state can be checked before any data arrives.
  pick("555");
  EXPECT_EQ(currentScreen(), "viewFriend");
  EXPECT_EQ(lastUrl(), kHost + "load-friend-data.php?force&friendid=555");
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(shown("btn_drink"));

  reply("load-friend-data.php", friendData().dump());
  EXPECT_FALSE(shown("popupLoad"));
  const Friend& f = appData().friend_;
  // The number 4 is kept as text and the text "2" as a number, while currentrun and endrun keep
  // the JSON form they came in.
  EXPECT_EQ(f.chaid, "4");
  EXPECT_EQ(f.zoneid, 2);
  EXPECT_EQ(f.provinceid, 7);
  EXPECT_EQ(f.provincestart, "เชียงใหม่");
  EXPECT_EQ(f.provinceend, "ลำพูน");
  EXPECT_EQ(f.currentrun, json("12.5"));
  EXPECT_EQ(f.endrun, json(60));

  std::vector<std::string> order;
  for (const auto& n : drawn()) {
    // An id need not be a string, and reading another kind as one would throw.
    const std::string id = n["id"].is_string() ? n["id"].get<std::string>() : "";
    const std::string image = n.value("image", "");
    for (const char* layer :
         {"assets/sky.jpg", "assets/bg/07.png", "assets/road/country.png",
          "assets/footer-playgame-pro2.jpg", "assets/header-playgame.jpg", "assets/logo-mini.png",
          "assets/coin.png", "btn_drink", "btn_home", "assets/char/char4.png", "popupLoad"}) {
      // Notes only the first meeting with each listed layer, by id or by image. Nodes that are not
      // listed are passed over, so the check is on relative order.
      if ((id == layer || image == layer) &&
          std::find(order.begin(), order.end(), layer) == order.end())
        order.push_back(layer);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "assets/sky.jpg", "assets/bg/07.png", "assets/road/country.png",
                       "assets/footer-playgame-pro2.jpg", "assets/header-playgame.jpg",
                       "assets/logo-mini.png", "assets/coin.png", "btn_drink", "btn_home",
                       "assets/char/char4.png", "popupLoad"}));

  // The friends' page alone: no arrows, no own summary; one menu button.
  for (const char* id : {"btn_right", "btn_left", "btn_map", "btn_mission", "btn_message"})
    EXPECT_FALSE(shown(id)) << id;
  EXPECT_TRUE(shown("btn_invite"));
  EXPECT_FALSE(drawsImage("assets/footer-playgame-pro1.jpg"));
  EXPECT_TRUE(showsText("x 1,500"));
  // The thumbnails are asked for with the player's own id, 100, and not with that of the friend on
  // show.
  EXPECT_EQ(sentCount(kHost + "load-thumb.php?force&obj=100&fbid=100"), 1u);
  EXPECT_EQ(sentCount("555/picture"), 1u);
}

TEST_F(ViewFriendTest, TheHeaderShowsThePlayersWaterAndSpeedBesideTheFriendsStart) {
  visit("555");
  EXPECT_TRUE(showsText("เชียงใหม่"));
  EXPECT_FALSE(showsText("ลำพูน")) << "no end province";
  EXPECT_FALSE(showsText("กรุงเทพมหานคร"));
  EXPECT_TRUE(showsText("40"));
  // Water 90 and speed 40 pick these bars; the friend's reply carries neither value.
  EXPECT_TRUE(drawsImage("assets/waterbar-4.png"));
  EXPECT_TRUE(drawsImage("assets/speedbar-40.png"));
}

TEST_F(ViewFriendTest, TheSendWaterButtonFollowsTheThumbnailsFlag) {
  struct Case {
    json send;
    // Only false, as a boolean or as text, hides the button. An empty text and null leave it on
    // show.
    bool shown;
  } cases[] = {{false, false}, {"false", false}, {true, true},
               {"true", true}, {"", true},       {nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.send.dump());
    visit("555", friendData(), c.send);
    EXPECT_EQ(shown("btn_drink"), c.shown);
    EXPECT_EQ(shown("sendWaterCaption"), c.shown) << "the caption goes with its button";
    if (!c.shown) continue;
    // As large as the run screen's drink button, its caption under it.
    const engine::Rect drop = find("btn_drink")->worldBounds();
    const engine::Rect caption = find("sendWaterCaption")->worldBounds();
    EXPECT_FLOAT_EQ(drop.width, 56);
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("sendWaterCaption"))->text(), "ส่งน้ำ");
    EXPECT_NEAR(caption.centre().x, drop.centre().x, 0.01);
    EXPECT_NEAR(caption.y, drop.bottom(), 0.01);
  }
}

TEST_F(ViewFriendTest, TheRoadFollowsTheFriendsZoneAndTheBackgroundItsProvince) {
  struct Case {
    json zoneid, provinceid;
    const char* road;
    // Zone 1 is the city and 5 the sea; 3, 6 and a zone that is no number fall back to the country
    // road. The province is padded to two digits, so 7 gives 07.png, and "12" works as text too.
    const char* background;
  } cases[] = {{"1", 7, "assets/road/city.png", "assets/bg/07.png"},
               {"3", "12", "assets/road/country.png", "assets/bg/12.png"},
               {"5", 64, "assets/road/sea.png", "assets/bg/64.png"},
               {"6", 1, "assets/road/country.png", "assets/bg/01.png"},
               {"x", 1, "assets/road/country.png", "assets/bg/01.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoneid.dump());
    visit("555", friendData(c.zoneid, c.provinceid));
    EXPECT_TRUE(drawsImage(c.road));
    EXPECT_TRUE(drawsImage(c.background));
  }
}

TEST_F(ViewFriendTest, RunnerAndRoadRunAtTheSlowestPaceWhateverThePlayersSpeed) {
  visit("555");
  const auto sprites = all<engine::Sprite>();
  ASSERT_EQ(sprites.size(), 2u) << "the road and the runner, without smoke at speed 40";
  for (engine::Sprite* s : sprites)
    EXPECT_EQ(s->sequence(), "10") << s->sheet().imageFile();
  // The road's cycle of 2000 ms over 16 frames makes 125 ms a frame, the runner's 600 ms over 12
  // makes 50 ms.
  EXPECT_DOUBLE_EQ(sprites[0]->frameMs(), 2000.0 / 16);
  EXPECT_DOUBLE_EQ(sprites[1]->frameMs(), 600.0 / 12);

  auto runners = all<runner::Runner>();
  ASSERT_EQ(runners.size(), 1u);
  runner::Runner& runner = *runners[0];
  EXPECT_FLOAT_EQ(runner.xScale, 1.2f);
  EXPECT_FLOAT_EQ(runner.y, appData().yCo + 25);
  EXPECT_FLOAT_EQ(runner.body()->y, 0) << "no character offset";

  // The face bobs at 550 ms a leg, 10 units down and back.
  ASSERT_TRUE(net().respond("555/picture", pngBytes()));
  step();
  // The face exists only once the picture has been answered, so this dereference needs the reply
  // and the step above.
  engine::Image& face = *runner.face();
  const float high = face.y;  // one frame into its first leg
  // Each advance is one whole leg, so it lands as far past a turn as the first sample was; the
  // tolerance of 1 covers that offset.
  driver().advance(550);
  EXPECT_NEAR(face.y, high + 10, 1);
  driver().advance(550);
  EXPECT_NEAR(face.y, high, 1);
}

TEST_F(ViewFriendTest, SendingWaterTwiceInAVisitIsRefusedTheSecondTime) {
  visit("555");
  ASSERT_TRUE(tap("btn_drink"));
  // The sender goes out with id and names, the space written as a plus; the friend is named by id
  // alone.
  EXPECT_EQ(lastUrl(), kHost +
                           "send-water.php?force&fbid=100&fbname=Somchai+Jaidee&fbfirstname=Somchai"
                           "&friendid=555");
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(tap("btn_drink")) << "the overlay takes a second tap";
  reply("send-water.php", R"({"status":"true","coin":"10"})");
  // The reply's coin is a gain, not a balance: the text "10" is added to 1500.
  EXPECT_EQ(me().coin, 1510);
  EXPECT_TRUE(showsText("x 1,510"));
  EXPECT_EQ(messages(), std::vector<std::string>{"ส่งน้ำแล้ว"});
  // Closes the alert, as the next check expects its own message to be the only one open.
  engine().alerts().press(0);

  // The button stays after a success. The second refusal comes from the server's status, not from
  // the view.
  ASSERT_TRUE(shown("btn_drink"));
  ASSERT_TRUE(tap("btn_drink"));
  reply("send-water.php", R"({"status":"false"})");
  EXPECT_EQ(me().coin, 1510);
  EXPECT_EQ(messages(), std::vector<std::string>{"วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว"});
  engine().alerts().press(0);

  ASSERT_TRUE(tap("btn_drink"));
  failRequest("send-water.php");
  // A failed request lifts the overlay without an alert and leaves the button usable.
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(alerts().empty());
  // Three taps reached the button; the one caught by the overlay sent nothing.
  EXPECT_EQ(sentCount("send-water.php"), 3u);
}

TEST_F(ViewFriendTest, ATapOnAnotherFriendLeavesNothingOfTheFirst) {
  // Zone 1 and province 7 give city.png and 07.png, the second friend's 4 and 12 give sea.png and
  // 12.png, so a leftover picture can be told apart.
  visit("555", friendData("1", 7));
  reply("load-thumb.php",
        json{{"thumb", json::array({{{"friendid", "666"}, {"name", "Fon"}, {"send", "false"}}})}}
            .dump());
  ASSERT_NE(find("thumb_666"), nullptr);
  const engine::Point at = find("thumb_666")->worldBounds().centre();
  driver().tapAt(at);
  step();  // to the relay
  step();  // and on to the friend view
  EXPECT_EQ(currentScreen(), "viewFriend");
  EXPECT_EQ(appData().friend_.fbid, "666");
  // The flag is carried over from the thumbnail as the text it came in, and it is what hides the
  // button further down.
  EXPECT_EQ(appData().friend_.send, json("false"));
  EXPECT_EQ(lastUrl(), kHost + "load-friend-data.php?force&friendid=666");
  // Until the new friend comes, the view is empty but for its overlay.
  EXPECT_TRUE(all<engine::Sprite>().empty());
  EXPECT_FALSE(drawsImage("assets/bg/07.png"));

  // The first friend's face is dropped when it comes late.
  ASSERT_TRUE(net().respond("555/picture", pngBytes()));
  reply("load-friend-data.php", friendData("4", 12).dump());
  EXPECT_EQ(all<runner::Runner>().size(), 1u);
  EXPECT_EQ(all<runner::Runner>()[0]->face(), nullptr);
  EXPECT_FALSE(drawsImage("assets/bg/07.png"));
  EXPECT_FALSE(drawsImage("assets/road/city.png"));
  EXPECT_TRUE(drawsImage("assets/bg/12.png"));
  EXPECT_TRUE(drawsImage("assets/road/sea.png"));
  EXPECT_FALSE(shown("btn_drink"));
  // Counting by type includes the hidden send-water button; a leftover set from the first friend
  // would raise the count.
  EXPECT_EQ(all<engine::Button>().size(), 3u) << "send water, invite and home, once each";
}

TEST_F(ViewFriendTest, HomeLeadsBackToTheRunScreenWhichLoadsItselfAgain) {
  visit("555");
  // Taken before leaving, to compare once the run screen is up.
  const auto playing = appData().playing();
  ASSERT_TRUE(tap("btn_home"));
  step();
  EXPECT_EQ(currentScreen(), "playGame");
  EXPECT_EQ(lastUrl(), kHost + "load-my-data.php?force&fbid=100");
  EXPECT_EQ(appData().playing(), playing) << "the music does not change";
  EXPECT_EQ(appData().friend_.fbid, "555") << "the friend record keeps the last friend";
}

TEST_F(ViewFriendTest, AFailedLoadOffersAnotherTryOrTheWayBack) {
  pick("555");
  failRequest("load-friend-data.php");
  EXPECT_FALSE(shown("popupLoad"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, kTitle);
  EXPECT_EQ(alerts()[0].buttons, (std::vector<std::string>{"ลองอีกครั้ง", "กลับไปหน้าวิ่ง"}));
  engine().alerts().press(0);
  // Button 0 sends the same request again, which makes two.
  EXPECT_EQ(sentCount("load-friend-data.php"), 2u);
  // A reply that names no run is a failure too.
  reply("load-friend-data.php", R"({"status":"true","zoneid":"1"})");
  ASSERT_EQ(alerts().size(), 1u);
  // Button 1 gives up and leads to the run screen.
  engine().alerts().press(1);
  step();
  EXPECT_EQ(currentScreen(), "playGame");

  // A friend who has not started running yet.
  pick("777");
  reply("load-friend-data.php", R"({"status":"false"})");
  // A false status is an answer and not a failure: it has its own message, and here button 0 leads
  // back instead of trying again.
  EXPECT_EQ(messages(), std::vector<std::string>{"เพื่อนคนนี้ยังไม่ได้เริ่มวิ่ง"});
  engine().alerts().press(0);
  step();
  EXPECT_EQ(currentScreen(), "playGame");
}

TEST_F(ViewFriendTest, ACharacterThatIsNotANumberNamesNoFile) {
  pick("555");
  json data = friendData();
  // The character becomes part of a file name, as 4 gives assets/char/char4.png, so text that is
  // no number must not get that far.
  data["chaid"] = "../../x";
  reply("load-friend-data.php", data.dump());
  // The whole reply is turned down: one alert, and neither road nor runner is built.
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_TRUE(all<engine::Sprite>().empty());
}

}  // namespace
}  // namespace lumora::testing
