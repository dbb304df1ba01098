// The run screen driven as a player would: what it asks the server, what it shows and enables,
// its alerts and what it writes into appData.
#include <algorithm>
#include <map>

#include "fixture.hpp"
#include "panels/run/knowledge.hpp"
#include "panels/run/royal_project_card.hpp"
#include "panels/run/royal_project_quiz.hpp"
#include "panels/run/slogan.hpp"
#include "screens/run/run_header.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// Replays visits to the run screen against scripted server replies. A visit starts when
// load-my-data.php is answered; the screen then sends its background requests, which stay pending
// until a test answers them, so each test settles just the ones it is about. Buttons are tapped by
// id, and the results are read back from the draw list, the alerts, the request log and the
// player's data. Tests that make several visits go to the map in between, because a new entry has
// to build the screen again.
const std::string kHost = "http://127.0.0.1:8080/";

// The helpers read the drawn objects as JSON snapshots, so a test has to ask again after an action
// to see its effect.
class PlayGameTest : public GameFixture {
 protected:
  // The id set here is the fbid=100 that the expected addresses carry.
  void SetUp() override {
    boot();
    me().fbid = "100";
  }

  // Returns with the run built but load-random, check-quiz, load-checkin and load-blink still
  // unanswered, so the buttons that depend on them are hidden until a test replies.
  void enter(const json& data = runData("1234567")) {
    go("playGame");
    reply("load-my-data.php", data.dump());
  }

  std::vector<json> drawn() { return driver().drawn(); }
  // Matches come back in draw order as copies, so positions taken before an action can be compared
  // with those after it. Objects without a picture count as having an empty name, so file must not
  // be empty.
  std::vector<json> withImage(const std::string& file) {
    std::vector<json> out;
    for (const auto& n : drawn()) {
      if (n.value("image", "") == file) out.push_back(n);
    }
    return out;
  }
  // The position of the first node, by id or by picture, in the draw order.
  std::size_t drawIndex(const std::string& idOrImage) {
    // One snapshot serves the whole search. It is const, and the const operator[] of
    // nlohmann::json needs the key to exist, so each drawn node must carry an id; image may be
    // absent, which value() covers.
    const auto nodes = drawn();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i]["id"] == idOrImage || nodes[i].value("image", "") == idOrImage) return i;
    }
    // Records the failure without ending the test. The 0 returned reads as the bottom layer, so an
    // order check using it may report a second failure that has the same cause.
    ADD_FAILURE() << idOrImage << " is not drawn";
    return 0;
  }
  // Finds the first drawn text that starts with "x ", or gives an empty string when there is none.
  // Calling rfind with position 0 tests the prefix only, so an "x " further into a text does not
  // match.
  std::string coinText() {
    for (const auto& n : drawn()) {
      const std::string t = n.value("text", "");
      if (t.rfind("x ", 0) == 0) return t;
    }
    return "";
  }
  // The run screen's addresses, in the order they were sent.
  std::vector<std::string> sentPhp() {
    // Picture downloads are left out so that they cannot disturb a comparison of the whole list.
    std::vector<std::string> out;
    for (const auto& u : net().urls()) {
      if (u.find(".php") != std::string::npos && u.find("load-thumb") == std::string::npos)
        out.push_back(u);
    }
    return out;
  }
  // Settles the four background requests of one visit. A quiz reply with status "true" can make
  // the screen send load-quiz.php, which is not answered here.
  void answerBackground(const json& random, const json& quiz, const json& checkin,
                        const json& blink) {
    reply("load-random.php", random.dump());
    reply("check-quiz.php", quiz.dump());
    reply("load-checkin.php", checkin.dump());
    reply("load-blink.php", blink.dump());
  }
};

TEST_F(PlayGameTest, EnteringLoadsTheRunThenBuildsTheLayersInOrderAndAsksInTheBackground) {
  go("playGame");
  EXPECT_EQ(lastUrl(), kHost + "load-my-data.php?force&fbid=100");
  // Until the run data arrives only the loading overlay is up; the run's own buttons are not shown
  // yet.
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(shown("btn_drink"));

  reply("load-my-data.php", runData("1234567").dump());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(me().chaid, 3);
  EXPECT_EQ(me().kilometer, "12.5");
  EXPECT_EQ(me().friendnum, 4);
  EXPECT_EQ(me().zoneid, 1);
  EXPECT_EQ(me().provinceid, 7);
  EXPECT_EQ(me().coin, 1234567);
  EXPECT_EQ(me().provincestart, "ก");
  EXPECT_EQ(coinText(), "x 1,234,567");

  // The whole list is compared, so an extra, missing or reordered request fails. provinceid=7 and
  // currentrun=3.5 are values of the run, so the background requests that carry them have to
  // follow the load reply.
  EXPECT_EQ(sentPhp(), (std::vector<std::string>{
                           kHost + "load-my-data.php?force&fbid=100",
                           kHost + "load-random.php?force&fbid=100",
                           kHost + "check-quiz.php?force&fbid=100&provinceid=7",
                           kHost + "load-checkin.php?force&fbid=100&provinceid=7&currentrun=3.5",
                           kHost + "load-blink.php?force&fbid=100",
                       }));

  // Listed from bottom to top. The draw list holds hidden objects too: btn_checkin and popupShop
  // need a place here although they are expected to be hidden further down.
  const std::vector<std::string> layers{"assets/sky.jpg",
                                        "assets/bg/07.png",
                                        "assets/road/city.png",
                                        "btn_right",
                                        "assets/header-playgame.jpg",
                                        "assets/logo-mini.png",
                                        "assets/coin.png",
                                        "btn_drink",
                                        "btn_message",
                                        "btn_checkin",
                                        "btn_blink",
                                        "btn_knowledge",
                                        "btn_slogan",
                                        "btn_job",
                                        "btn_home",
                                        "assets/char/char3.png",
                                        "popupShop",
                                        "popupBag",
                                        "popupMission",
                                        "popupNotification",
                                        "popupSlogan",
                                        "popupKnowledge",
                                        "popupJob",
                                        "popupJob2",
                                        "popupDaily",
                                        "popupSelectfriend",
                                        "popupLoad"};
  // Comparing neighbours is enough, since a rising index from each layer to the next puts the
  // whole list in order.
  for (std::size_t i = 1; i < layers.size(); ++i)
    EXPECT_LT(drawIndex(layers[i - 1]), drawIndex(layers[i]))
        << layers[i - 1] << " under " << layers[i];

  for (const char* id : {"btn_drink", "btn_message"})
    EXPECT_TRUE(shown(id)) << id;
  // The column buttons wait for background replies that have not come, and the panels have not
  // been opened.
  for (const char* id : {"btn_checkin", "btn_blink", "btn_knowledge", "btn_slogan", "btn_job",
                         "popupShop", "popupDaily", "popupSelectfriend"})
    EXPECT_FALSE(shown(id)) << id;
}

TEST_F(PlayGameTest, TheRoadFollowsTheZoneAndTheProvincePictureHasTwoDigits) {
  // Zones 3 and 6 share the country road. Province "7" must become 07.png and "1" 01.png, while
  // "64" keeps its two digits.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases{
      {"1", "assets/road/city.png", "7", "assets/bg/07.png"},
      {"3", "assets/road/country.png", "64", "assets/bg/64.png"},
      {"5", "assets/road/sea.png", "12", "assets/bg/12.png"},
      {"6", "assets/road/country.png", "1", "assets/bg/01.png"},
  };
  for (const auto& [zone, road, province, picture] : cases) {
    SCOPED_TRACE("zone " + zone + ", province " + province);
    json data = runData("1234567");
    data["zoneid"] = zone;
    data["provinceid"] = province;
    enter(data);
    const auto roads = withImage(road);
    // Stops the test here when the count is wrong, because the next checks read roads[0].
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0]["type"], "sprite");
    // At the starting speed of 10 the road's 16 frames take 2000 ms, which is 125 ms a frame.
    EXPECT_DOUBLE_EQ(roads[0]["frameMs"].get<double>(), 2000.0 / 16);
    EXPECT_EQ(withImage(picture).size(), 1u);
    go("map");  // leave, so that the next entry builds again
  }
}

// Friends' runners: character 5 and 8 beside the player's character 3.
TEST_F(PlayGameTest, RandomFriendsRunBesideThePlayerAndStayInPlaceWhenADrinkSpeedsThemUp) {
  // Character ids come both as text ("5") and as a number (8), and both must be accepted. The
  // third friend has no place beside the player, so character 9 must never be drawn.
  const json three = {{"random",
                       {{{"friendid", "201"}, {"chaid", "5"}},
                        {{"friendid", "202"}, {"chaid", 8}},
                        {{"friendid", "203"}, {"chaid", "9"}}}}};
  const json one = {{"random", {{{"friendid", "201"}, {"chaid", "5"}}}}};
  const json none = {{"random", json::array()}};
  struct Case {
    const char* name;
    json random;
    std::size_t left, right;
  };
  // A single friend takes the left place and leaves the right one empty. The last case sends a
  // reply without the random key, which must count as no friends.
  for (const Case& c : {Case{"three", three, 1, 1}, Case{"one", one, 1, 0},
                        Case{"none", none, 0, 0}, Case{"missing", json::object(), 0, 0}}) {
    SCOPED_TRACE(c.name);
    enter();
    // The other three replies are refusals, so the cases differ only in the friends.
    answerBackground(c.random, {{"status", "false"}}, {{"status", "false"}}, {{"status", "false"}});
    auto places = [&] {
      std::map<std::string, std::vector<json>> out;
      for (const char* sheet : {"assets/char/char3.png", "assets/char/char5.png",
                                "assets/char/char8.png", "assets/char/char9.png"})
        out[sheet] = withImage(sheet);
      return out;
    };
    const auto before = places();
    ASSERT_EQ(before.at("assets/char/char3.png").size(), 1u);
    EXPECT_EQ(before.at("assets/char/char5.png").size(), c.left);
    EXPECT_EQ(before.at("assets/char/char8.png").size(), c.right);
    EXPECT_TRUE(before.at("assets/char/char9.png").empty());
    const float middle = appData().xCo;
    // A drawn x is the left edge, so half the width is added before comparing with the middle of
    // the screen, xCo. Sheets of different widths can then be compared alike.
    const auto centre = [](const json& n) {
      return n["x"].get<float>() + n["width"].get<float>() / 2;
    };
    EXPECT_NEAR(centre(before.at("assets/char/char3.png")[0]), middle, 0.5f);
    if (c.left) {
      EXPECT_LT(centre(before.at("assets/char/char5.png")[0]), middle - 50);
    }
    if (c.right) {
      EXPECT_GT(centre(before.at("assets/char/char8.png")[0]), middle + 50);
    }

    // The drink raises the speed from 10 to 20 while the friends are already running, so the
    // runners have to change their sequence without losing their places.
    ASSERT_TRUE(tap("btn_drink"));
    reply("drink-water.php", json{{"status", "true"}, {"water", 100}, {"speed", 20}}.dump());
    const auto after = places();
    // Goes through the sheets with no runner as well: their counts must still be 0 after the
    // drink, so a change of speed may not add anyone.
    for (const auto& [sheet, nodes] : before) {
      ASSERT_EQ(after.at(sheet).size(), nodes.size()) << sheet;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(after.at(sheet)[i]["x"], nodes[i]["x"]) << sheet;
        EXPECT_EQ(after.at(sheet)[i]["y"], nodes[i]["y"]) << sheet;
        EXPECT_EQ(after.at(sheet)[i]["sequence"], "20") << sheet;
        // The twelve frames of the "20" sequence take 500 ms, about 41.7 ms each.
        EXPECT_DOUBLE_EQ(after.at(sheet)[i]["frameMs"].get<double>(), 500.0 / 12) << sheet;
      }
    }
    // The road speeds up too: 1800 ms over 16 frames is 112.5 ms a frame, down from 125.
    EXPECT_DOUBLE_EQ(withImage("assets/road/city.png").at(0)["frameMs"].get<double>(), 1800.0 / 16);
    engine().alerts().press("OK");
    go("map");
  }
}

TEST_F(PlayGameTest, FriendsWhoArriveAfterADrinkJoinAtTheNewSpeed) {
  // The drink is answered before the friends are, so a friend must take the speed at the time it
  // is built and not the 10 that held when the request was sent.
  enter();
  ASSERT_TRUE(tap("btn_drink"));
  reply("drink-water.php", json{{"status", "true"}, {"water", 100}, {"speed", 40}}.dump());
  reply("load-random.php", json{{"random", {{{"friendid", "201"}, {"chaid", "5"}}}}}.dump());
  const auto friends = withImage("assets/char/char5.png");
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]["sequence"], "40");
}

TEST_F(PlayGameTest, TheSurpriseButtonShowsOnlyWhenTheRewardIsDueNow) {
  struct Case {
    const char* name;
    json reply;
    bool shown;
  };
  // Both conditions are needed: status "true" with 120 still to wait keeps the button hidden, and
  // so does a stoptime of 0 with status "false".
  for (const Case& c :
       {Case{"due", {{"status", "true"}, {"blinkid", "b1"}, {"stoptime", 0}}, true},
        Case{"later", {{"status", "true"}, {"blinkid", "b1"}, {"stoptime", 120}}, false},
        Case{"off", {{"status", "false"}, {"stoptime", 0}}, false}}) {
    SCOPED_TRACE(c.name);
    enter();
    reply("load-blink.php", c.reply.dump());
    EXPECT_EQ(shown("btn_blink"), c.shown);
    go("map");
  }
}

TEST_F(PlayGameTest, ClaimingTheSurpriseShowsThePrizeAndHidesTheButton) {
  enter();
  reply("load-blink.php", json{{"status", "true"}, {"blinkid", "b7"}, {"stoptime", 0}}.dump());
  ASSERT_TRUE(tap("btn_blink"));
  // The id from the load-blink reply, b7, has to come back in the claim.
  EXPECT_EQ(lastUrl(), kHost + "send-blink.php?force&fbid=100&blinkid=b7");
  EXPECT_TRUE(shown("popupLoad"));
  reply("send-blink.php",
        json{{"status", "true"}, {"blink", {{"name", "ยาสีฟัน"}, {"num", 2}}}}.dump());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_FALSE(shown("btn_blink"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, "คุณได้รับ ยาสีฟัน จำนวน 2");
  // The prize is an item, so the coins stay as they were.
  EXPECT_EQ(me().coin, 1234567);
}

TEST_F(PlayGameTest, CheckInGrantsCoinsAndTheCoinCountKeepsItsRightEdge) {
  json data = runData("1234567");
  // 900 plus the 100 granted gives 1,000, which adds a digit and a comma. The text therefore
  // grows, and the check of its right edge means something.
  data["coin"] = 900;
  enter(data);
  reply("load-checkin.php", json{{"status", "true"}, {"checkinid", "c9"}}.dump());
  ASSERT_TRUE(shown("btn_checkin"));
  // Gives the left and right edges of the coin count. It reads a new draw list on each call, so it
  // can be used before and after the grant.
  const auto coinBounds = [&] {
    for (const auto& n : drawn()) {
      if (n.value("text", "").rfind("x ", 0) == 0)
        return std::pair(n["x"].get<float>(), n["x"].get<float>() + n["width"].get<float>());
    }
    return std::pair(0.0f, 0.0f);
  };
  const float before = coinBounds().second;
  EXPECT_EQ(coinText(), "x 900");

  ASSERT_TRUE(tap("btn_checkin"));
  EXPECT_EQ(lastUrl(), kHost + "send-checkin.php?force&fbid=100&provinceid=7&checkinid=c9");
  EXPECT_TRUE(shown("popupLoad"));
  reply("send-checkin.php", json{{"status", "true"}, {"coin", 100}}.dump());
  EXPECT_FALSE(shown("popupLoad"));
  // The coin value in the reply is the amount granted, not the new balance: 900 + 100 = 1000.
  EXPECT_EQ(me().coin, 1000);
  EXPECT_EQ(coinText(), "x 1,000");
  // The longer text must grow to the left only.
  EXPECT_FLOAT_EQ(coinBounds().second, before);
  const auto coin = withImage("assets/coin.png").at(0);
  EXPECT_LE(coin["x"].get<float>() + coin["width"].get<float>(), coinBounds().first)
      << "the coin moves left with the longer text";
  EXPECT_FALSE(shown("btn_checkin"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "คุณได้รับเหรียญทอง 100");
}

TEST_F(PlayGameTest, ARefusedOrFailedCheckInChangesNothing) {
  enter();
  reply("load-checkin.php", json{{"status", "true"}, {"checkinid", "c9"}}.dump());
  ASSERT_TRUE(tap("btn_checkin"));
  // The refusal still names 100 coins, so the grant has to depend on status and not on the
  // presence of coin.
  reply("send-checkin.php", json{{"status", "false"}, {"coin", 100}}.dump());
  // This second tap works only if the refusal took the overlay away and left the button in place.
  ASSERT_TRUE(tap("btn_checkin"));
  failRequest("send-checkin.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(shown("btn_checkin"));
  EXPECT_EQ(me().coin, 1234567);
  EXPECT_TRUE(alerts().empty());
}

TEST_F(PlayGameTest, DrinkingRefreshesTheHeaderOrSaysThePlayerIsNotTired) {
  enter();
  ASSERT_TRUE(tap("btn_drink"));
  EXPECT_EQ(lastUrl(), kHost + "drink-water.php?force&fbid=100");
  EXPECT_TRUE(shown("popupLoad"));
  reply("drink-water.php", json{{"status", "false"}}.dump());
  EXPECT_FALSE(shown("popupLoad"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "ยังไม่เหนื่อยเลย");
  EXPECT_EQ(me().speed, 10);
  // The alert is dismissed so that the empty list after the failed request below speaks for that
  // request alone.
  engine().alerts().press("OK");

  ASSERT_TRUE(tap("btn_drink"));
  failRequest("drink-water.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(alerts().empty());

  ASSERT_TRUE(tap("btn_drink"));
  // Water comes as text and speed as a number; both must end up as numbers in the player's data.
  reply("drink-water.php", json{{"status", "true"}, {"water", "100"}, {"speed", 40}}.dump());
  EXPECT_EQ(me().water, 100);
  EXPECT_EQ(me().speed, 40);
  auto* head = dynamic_cast<run_header::RunHeader*>(game().run.head_game.get());
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->speedNumber().text(), "40");
  EXPECT_EQ(head->waterBar().file(), "assets/waterbar-4.png");
  // Speed 40 brings the smoke. There is one only, because the friends' request is unanswered and
  // the player runs alone.
  EXPECT_EQ(withImage("assets/char/smoke.png").size(), 1u);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "ดื่มน้ำแล้วสดชื่นจังเลย");
}

TEST_F(PlayGameTest, QuizButtonsShowOnlyWhenTheServerOffersThem) {
  enter();
  // The overall status outranks the three flags: with "false" no button appears and no questions
  // are fetched, although each quiz says "true".
  reply("check-quiz.php",
        json{{"status", "false"}, {"quiz1", "true"}, {"quiz2", "true"}, {"quiz3", "true"}}.dump());
  for (const char* id : {"btn_slogan", "btn_job", "btn_knowledge"})
    EXPECT_FALSE(shown(id)) << id;
  EXPECT_EQ(sentCount("load-quiz.php"), 0u);
}

TEST_F(PlayGameTest, OfferedQuizzesGetTheirRecordsAndTheCardAndItsQuizShareOne) {
  enter();
  reply("check-quiz.php",
        json{{"status", "true"}, {"quiz1", "true"}, {"quiz2", "true"}, {"quiz3", "false"}}.dump());
  EXPECT_TRUE(shown("btn_slogan"));
  EXPECT_TRUE(shown("btn_job"));
  EXPECT_FALSE(shown("btn_knowledge"));
  EXPECT_EQ(lastUrl(), kHost + "load-quiz.php?force&fbid=100&provinceid=7");
  // The reply holds a record for quiz3 as well, though the server did not offer it, to show that
  // the offer decides which panels get one.
  reply("load-quiz.php", json{{"status", "true"},
                              {"quiz1", {{"questionid", "11"}}},
                              {"quiz2", {{"questionid", "22"}, {"share", "true"}}},
                              {"quiz3", {{"questionid", "33"}}}}
                             .dump());

  const auto* slogan = dynamic_cast<slogan::Slogan*>(game().run.popupSlogan.get());
  const auto* job = dynamic_cast<royal_project_card::RoyalProjectCard*>(game().run.popupJob.get());
  const auto* job2 =
      dynamic_cast<royal_project_quiz::RoyalProjectQuiz*>(game().run.popupJob2.get());
  const auto* knowledge = dynamic_cast<knowledge::Knowledge*>(game().run.popupKnowledge.get());
  ASSERT_TRUE(slogan && job && job2 && knowledge);
  ASSERT_TRUE(slogan->record());
  EXPECT_EQ(slogan->record()->questionid, "11");
  ASSERT_TRUE(job->record());
  EXPECT_EQ(job->record(), job2->record());
  EXPECT_TRUE(job->record()->share);
  // Writing through the card and reading through the quiz shows that the two hold one object and
  // not equal copies.
  job->record()->share = false;
  EXPECT_FALSE(job2->record()->share);
  EXPECT_FALSE(knowledge->record()) << "a quiz not on offer gets no record";

  ASSERT_TRUE(tap("btn_job"));
  EXPECT_TRUE(shown("popupJob"));
  // Opening the panel uses the record already loaded and sends no second request.
  EXPECT_EQ(sentCount("load-quiz.php"), 1u);
  EXPECT_FALSE(enabled("btn_slogan"));
  EXPECT_FALSE(enabled("btn_home"));
}

// Each panel opens from its button, freezes everything beneath it and releases exactly that.
TEST_F(PlayGameTest, PanelsFreezeTheScreenBeneathUntilTheyClose) {
  enter();
  // Some of these buttons are hidden in this visit, since their replies never come. Being enabled
  // is separate from being shown, so they must freeze and be released like the rest.
  const std::vector<std::string> beneath{"btn_drink",  "btn_message", "btn_checkin",   "btn_blink",
                                         "btn_slogan", "btn_job",     "btn_knowledge", "btn_home",
                                         "btn_map",    "btn_mission", "btn_bag",       "btn_shop",
                                         "btn_right",  "btn_left",    "btn_invite"};
  for (const auto& [opener, panel, close] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"btn_mission", "popupMission", "backButton"},
           {"btn_bag", "popupBag", "gobackButton"},
           {"btn_shop", "popupShop", "gobackButton"},
           {"btn_message", "popupNotification", "gobackButton"}}) {
    SCOPED_TRACE(opener);
    ASSERT_TRUE(tap(opener));
    EXPECT_TRUE(shown(panel));
    // A panel that loads as it opens waits behind the overlay until its reply comes.
    if (pending("notification.php")) reply("notification.php", R"({"notification":[]})");
    for (const auto& id : beneath)
      EXPECT_FALSE(enabled(id)) << id;
    // The refused tap and the count of 0 drink requests at the end together show that nothing
    // reaches the screen under a panel.
    EXPECT_FALSE(tap("btn_drink"));
    // A panel that loads as it opens can be closed once its list has come.
    for (const char* load : {"load-shop.php", "load-bag.php"}) {
      if (pending(load)) reply(load, json{{"tool", json::array()}, {"pageall", 1}}.dump());
    }
    // The mission list is made to fail, so its panel must be closable after a failed load too.
    if (pending("load-mission.php")) failRequest("load-mission.php");
    ASSERT_TRUE(tap(close));
    EXPECT_FALSE(shown(panel));
    for (const auto& id : beneath)
      EXPECT_TRUE(enabled(id)) << id;
  }
  EXPECT_EQ(sentCount("drink-water.php"), 0u);
}

TEST_F(PlayGameTest, AWaitingDailyPrizeOpensAtOnceAndFreezesTheMenuAndBothColumns) {
  // Has to be set before entering, because the panel opens as the screen is built.
  me().daily = "true";
  enter();
  // Arrives with the daily panel already open, so the slogan button appears under it. It must come
  // up frozen, and work once the panel closes.
  reply("check-quiz.php",
        json{{"status", "true"}, {"quiz1", "true"}, {"quiz2", "false"}, {"quiz3", "false"}}.dump());
  EXPECT_TRUE(shown("popupDaily"));
  for (const char* id :
       {"btn_drink", "btn_message", "btn_slogan", "btn_home", "btn_map", "btn_shop", "btn_right"})
    EXPECT_FALSE(tap(id)) << id;
  for (const char* id : {"btn_left", "btn_invite"})
    EXPECT_FALSE(enabled(id)) << id;
  EXPECT_EQ(sentCount("drink-water.php"), 0u);
  EXPECT_EQ(currentScreen(), "playGame");
  EXPECT_FALSE(shown("popupSlogan"));

  // The panel's own request is settled first, so that its back button can be tapped.
  reply("load-daily.php", json{{"status", "false"}, {"daily", 1}}.dump());
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupDaily"));
  ASSERT_TRUE(tap("btn_slogan"));
  EXPECT_TRUE(shown("popupSlogan"));
}

TEST_F(PlayGameTest, AFailedLoadOffersAnotherTryOrTheTitleScreen) {
  go("playGame");
  failRequest("load-my-data.php");
  EXPECT_FALSE(shown("popupLoad"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].buttons, (std::vector<std::string>{"ลองอีกครั้ง", "กลับหน้าแรก"}));

  ASSERT_TRUE(engine().alerts().press("ลองอีกครั้ง"));
  // The choice takes effect in the next frame.
  step();
  EXPECT_TRUE(shown("popupLoad"));
  // A reply without the run's values counts as a failure too.
  reply("load-my-data.php", json{{"status", "true"}}.dump());
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_FALSE(shown("btn_drink"));
  // The second failure in the visit is followed by another try, so the offer is not limited to
  // one.
  ASSERT_TRUE(engine().alerts().press("ลองอีกครั้ง"));
  step();
  reply("load-my-data.php", runData("1234567").dump());
  EXPECT_TRUE(shown("btn_drink"));

  go("map");
  go("playGame");
  failRequest("load-my-data.php");
  // Sound 2 is playing when the player gives up. The exact list {1} afterwards shows that it was
  // stopped and that sound 1 was started.
  appData().playsound(2);
  ASSERT_TRUE(engine().alerts().press("กลับหน้าแรก"));
  step();
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_EQ(appData().playing(), std::vector<int>{1});
}

TEST_F(PlayGameTest, HomeAndMapLeaveWithTheirMusic) {
  enter();
  appData().playsound(2);
  ASSERT_TRUE(tap("btn_map"));
  step();
  EXPECT_EQ(currentScreen(), "map");
  EXPECT_EQ(appData().playing(), std::vector<int>{3});

  // Puts the sounds back as they were before the first half, so that leaving by the home button
  // starts from sound 2 as well.
  appData().stopsound(3);
  appData().playsound(2);
  enter();
  ASSERT_TRUE(tap("btn_home"));
  // Checked before the next frame: the run's parts are gone as soon as the button is tapped, while
  // the screen change is checked after step().
  EXPECT_EQ(game().run.status_bar.get(), nullptr);
  EXPECT_EQ(game().run.menu_game.get(), nullptr);
  EXPECT_TRUE(withImage("assets/road/city.png").empty());
  EXPECT_TRUE(withImage("assets/char/char3.png").empty());
  step();
  EXPECT_EQ(currentScreen(), "home");
  EXPECT_EQ(appData().playing(), std::vector<int>{1});
}

// Everything of a visit goes when the screen is left: late replies, animations and taps of an
// earlier visit change nothing (the sanitizer run watches for use after free).
TEST_F(PlayGameTest, RepliesAfterLeavingChangeNothing) {
  enter();
  // Leaves a drink request under way, so its reply comes after the screen has gone.
  ASSERT_TRUE(tap("btn_drink"));
  // A weak reference turns false once its panel is destroyed, which shows that the panel was not
  // merely hidden.
  const engine::WeakRef<Panel> oldShop = game().run.popupShop;
  go("map");
  EXPECT_FALSE(oldShop);
  EXPECT_EQ(game().run.playGame.get(), nullptr);
  EXPECT_EQ(game().run.head_game.get(), nullptr);
  EXPECT_EQ(engine().composer().screen("playGame")->view().count(), 0u);

  // Each of these replies would show something or send a request during a visit. The quiz reply,
  // for one, would fetch the questions, so a load-quiz count of 0 shows that its handler no longer
  // acts.
  answerBackground({{"random", {{{"friendid", "201"}, {"chaid", "5"}}}}},
                   {{"status", "true"}, {"quiz1", "true"}},
                   {{"status", "true"}, {"checkinid", "c1"}},
                   {{"status", "true"}, {"blinkid", "b1"}, {"stoptime", 0}});
  reply("drink-water.php", json{{"status", "true"}, {"water", 100}, {"speed", 40}}.dump());
  // Answers what is still pending, oldest first, until nothing is left; the time that then passes
  // lets leftover animations show themselves.
  while (!net().pending().empty())
    net().respond(net().pending().front().request.url, pngBytes());
  driver().advance(2000);
  // The late drink said 40, so a speed still at 10 shows that the reply did not reach the player's
  // data either.
  EXPECT_EQ(me().speed, 10);
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(sentCount("load-quiz.php"), 0u);
  EXPECT_EQ(currentScreen(), "map");

  // The next visit starts from nothing: fresh buttons, none of the old state.
  enter();
  // The check-in offer and the friend answered after the last visit must not turn up here, where
  // the new requests are still open.
  EXPECT_TRUE(shown("btn_drink"));
  EXPECT_FALSE(shown("btn_checkin"));
  EXPECT_TRUE(withImage("assets/char/char5.png").empty());
}

}  // namespace
}  // namespace lumora::testing
