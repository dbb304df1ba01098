// Every request the game sends, as the player starts it.
//
// A server that fails is not a server that refuses: a 500 or a 503 (each with the error body our
// server sends) or a transport error ends the call quietly. No refusal is told, nothing in the
// shared state changes, the overlay comes down and the player can do the same thing again.
//
// One tap, one request: a button tapped twice within one frame sends its request, or starts its
// dialog, once.
#include <functional>

#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The ways a call can fail. Their order matters, because caseName() uses the value as an index
// into its list of names; a new kind also needs a branch in failWith() and a place in allCases().
enum class Failure { Status500, Status503, Transport };

// Declared ahead because the steps in Row take it by reference before the class is defined.
class PlayerActions;

// One request in the failure table. The test runs reach, then act, fails the request, and then
// runs again or, where that is empty, act once more. ServerState looks rows up by name to reuse
// reach and act, so renaming one means renaming it in allFigures() too.
struct Row {
  const char* name;
  // The test looks for this in the pending requests, fails it and counts it, so it has to match
  // what act sends last.
  const char* endpoint;
  // Up to the moment before the player acts.
  std::function<void(PlayerActions&)> reach;
  // What the player does; it sends the request to `endpoint`.
  std::function<void(PlayerActions&)> act;
  // The same again after the failure (when it differs from `act`).
  std::function<void(PlayerActions&)> again;
  // The screen's own way on after a failed load, where it offers one (not a refusal).
  const char* offer = nullptr;
  // A finished run keeps the title frozen under its finish message: there is nothing to retry.
  bool retry = true;
};

// Offered as "quiz1" by offerQuizzes() and opened with btn_slogan.
const json kSlogan = {
    {"questionid", "71"}, {"question", "เมือง......"}, {"answer1", "ก"}, {"answer2", "ข"}};
// Offered as "quiz2". One record serves both ways on from its panel: the ProjectShare rows tap
// shareButton and the ProjectAnswer rows go through goquizButton to the answers.
const json kJob = {{"questionid", "72"},
                   {"question", "q"},
                   {"answer1", "ก"},
                   {"answer2", "ข"},
                   {"pic", "images/project/07.png"},
                   {"detail", "d"},
                   {"link", "https://example.org/"},
                   {"share", "true"},
                   {"quiz", "true"}};
// Offered as "quiz3"; its panel is where the sharing rows start.
const json kKnowledge = {{"questionid", "73"}, {"title", "t"}, {"detail", "d"}};
// It asks for two of tool 1, and SetUp() gives the player three, so there are enough to hand in.
// The same record is the loaded reply in the MissionLoad row of allFigures().
const json kMission = {{"missionid", 7},
                       {"tool",
                        {{{"toolid", 1},
                          {"name", "แปรงสีฟัน"},
                          {"pic", "images/special/01.png"},
                          {"require", 2},
                          {"request", "true"}}}},
                       {"success", "false"}};
// One notice of each type used here. Rows find them by notiid: "31" for the water sent back, "32"
// for the tool sent, whose amount of 1 is covered by the three that SetUp() gives.
const json kNotices = {
    {"notification",
     {{{"notiid", 31}, {"type", "1"}, {"friendid", "111"}, {"name", "Nok"}, {"msg", " ส่งน้ำมาให้คุณ"}},
      {{"notiid", 32},
       {"type", "2"},
       {"friendid", "222"},
       {"name", "Fon"},
       {"msg", " ขอแปรงสีฟัน 1 ชิ้น"},
       {"tool",
        {{"toolid", 1}, {"num", "1"}, {"pic", "images/special/01.png"}, {"requestid", 7}}}}}}};

// The game signed in as the player "100", with the steps that bring each request about. The
// tables' steps drive it from outside, so what they use is public.
class PlayerActions : public TitleFixture {
 public:
  using TitleFixture::answerMember;
  using TitleFixture::appData;
  using TitleFixture::engine;
  using TitleFixture::go;
  using TitleFixture::me;
  using TitleFixture::pending;
  using TitleFixture::reply;
  using TitleFixture::signIn;
  using TitleFixture::step;
  using TitleFixture::tap;

 protected:
  // Puts the player straight into the shared state, so that screens can be entered without going
  // through sign-in. With daily at "false" the prize stays out of the way; the DailyPrize row sets
  // it to "true" before entering the run.
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().fbfullname = "Somchai Jaidee";
    me().fbfirstname = "สมชาย";
    me().daily = "false";
    me().tool = {{"1", 3, "images/special/01.png", json::object()}};
  }

 public:
  // The run screen entered afresh; its background requests stay unanswered.
  void enterRun() {
    // Going by way of home makes this a real change of screen even when the run screen is already
    // the current one.
    go("home");
    go("playGame");
    // This one reply is given and the other requests are left pending, which is what rows such as
    // RandomRunners, QuizFlags and FriendStrip go on to fail.
    reply("load-my-data.php", runData().dump());
  }
  // The order is fixed: the request for the records goes out once the flags have been answered, so
  // the second reply would find nothing to answer if it came first.
  void offerQuizzes() {
    reply("check-quiz.php", R"({"status":"true","quiz1":"true","quiz2":"true","quiz3":"true"})");
    reply("load-quiz.php",
          json{{"status", "true"}, {"quiz1", kSlogan}, {"quiz2", kJob}, {"quiz3", kKnowledge}}
              .dump());
  }
  // An ASSERT in a helper leaves that helper, not the test. A failed tap is recorded and the
  // caller's next step still runs, so later errors in the same test may just follow from the
  // first.
  void tapOrFail(const std::string& id) { ASSERT_TRUE(tap(id)) << id; }
  // A touch on a row's button, which has no id of its own: delete first, then the reply.
  void pressRowButton(const std::string& notiid, std::size_t n) {
    // The row is found through its notice's id, and the cast below relies on that node being a
    // Group.
    engine::Node* row = find("notification_" + notiid);
    ASSERT_NE(row, nullptr);
    std::vector<engine::Node*> buttons;
    for (const auto& c : static_cast<engine::Group*>(row)->children()) {
      // Other children of the row are passed over, so n counts buttons in child order: 0 is delete
      // and 1 is the reply.
      if (dynamic_cast<engine::Button*>(c.get())) buttons.push_back(c.get());
    }
    // Stops before the index below would run past the end; n of 1 needs at least two buttons.
    ASSERT_GT(buttons.size(), n);
    // World bounds, because the touch is given as a point on the screen and not relative to the
    // row.
    const engine::Point at = buttons[n]->worldBounds().centre();
    // Began and Ended at the same point, with no frame between, make up one tap.
    driver().touchAt(at, engine::TouchPhase::Began);
    driver().touchAt(at, engine::TouchPhase::Ended);
  }
  // The run screen with its quizzes offered, and the button of one of them tapped.
  void openQuiz(const char* button) {
    // The buttons are offered by the two quiz replies, so those have to come before the tap.
    enterRun();
    offerQuizzes();
    tapOrFail(button);
  }
  // Ends with the mission loaded and no request of its own left open, ready for checkButton or
  // helpButton1.
  void openMission() {
    enterRun();
    tapOrFail("btn_mission");
    reply("load-mission.php", kMission.dump());
  }
  // The friend selection over the mission, one friend picked.
  void pickFriend() {
    // Builds on the open mission, because the friend list is reached from a tool's help button.
    openMission();
    tapOrFail("helpButton1");
    reply("load-all-friend.php", R"({"thumb":[{"friendid":"200001","name":"Fon"}],"pageall":1})");
    // Answers picture requests until none is pending, as their number is up to the screen. Each
    // reply settles one, which ends the loop.
    while (pending("/graph/"))
      reply("/graph/", pngBytes());
    // The node's id is made of the friendid in the reply above, so the two must be changed
    // together.
    tapOrFail("friend_200001");
  }
  // Leaves both notices of kNotices on screen for pressRowButton().
  void openNotices() {
    enterRun();
    tapOrFail("btn_message");
    reply("notification.php", kNotices.dump());
  }
  // The reply announces two pages, so that nextButton has somewhere to go in the ShopPage row of
  // the double taps.
  void openShop() {
    enterRun();
    tapOrFail("btn_shop");
    reply("load-shop.php", R"({"tool":[{"toolid":3,"name":"ไหมขัดฟัน","pic":"images/special/03.png",)"
                           R"("price":150}],"pageall":2})");
  }
  // The bag loads a list when it opens and another when the kind is changed. The first is answered
  // empty; the item that useButton1 works on comes with the second.
  void openItems() {
    enterRun();
    tapOrFail("btn_bag");
    reply("load-bag.php", R"({"tool":[],"pageall":1})");
    tapOrFail("typeButton2");
    reply("load-bag.php", R"({"tool":[{"toolid":9,"name":"รองเท้าวิ่ง","pic":"images/special/09.png",)"
                          R"("num":2}],"pageall":1})");
  }
  // The friend's id has to be in the shared state before the screen changes, since that is where
  // the new screen's request takes its friend from.
  void openFriendRun() {
    appData().friend_.fbid = "200001";
    appData().friend_.send = "true";
    go("switchfriend");
    // The request is looked for after one more frame, not right after the change of screen.
    step();
    reply("load-friend-data.php",
          R"({"status":"true","chaid":4,"zoneid":"2","provinceid":7,)"
          R"("provincestart":"ก","provinceend":"ข","currentrun":"12.5","endrun":60})");
  }
  // Two pages are announced so that nextButton can ask for another, and the tool's pictures are
  // answered so that they do not stay pending.
  void openDonation() {
    go("donate");
    reply("load-donate.php",
          R"({"tool":[{"toolid":1,"name":"แปรงสีฟัน","pic":"images/tool1.png","num":3}],)"
          R"("pageall":2,"donateall":"5"})");
    while (pending("images/tool"))
      reply("images/tool", pngBytes());
  }
  // Picks the first tool and raises the amount by one tap, so that okButton has something to send.
  void chooseDonation() {
    openDonation();
    tapOrFail("donateButton1");
    tapOrFail("plusButton");
  }
  // The place comes in a reply of its own, after which btn_checkin can be tapped; send-checkin.php
  // is not sent yet.
  void offerCheckin() {
    enterRun();
    reply("load-checkin.php", R"({"status":"true","checkinid":"7"})");
  }
  // Like offerCheckin(), but for btn_blink. It stops before the tap, so that the rows make the tap
  // themselves.
  void offerSurprise() {
    enterRun();
    reply("load-blink.php", R"({"status":"true","blinkid":"1","stoptime":0})");
  }
  void slideToFriends() {
    tapOrFail("btn_right");
    // Gives the slide time to finish, so that the buttons it brings in are in place when they are
    // tapped.
    step(1000);
  }
  // A chain in which each reply sets off the next step: the token from the sign-in dialog opens
  // the feed dialog, and its success address with a post_id sends share.php. That last request is
  // left pending for the caller to fail or answer.
  void shareCard() {
    tapOrFail("shareButton");
    reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
    reply("dialog/feed", R"({"result":"fbconnect://success?post_id=1_2"})");
  }
  // Starts from the title and answers the login, the profile and the likes in that order, which
  // leaves check-member.php pending. The profile has the same id "100" as SetUp() stored.
  void signInToMember() {
    ASSERT_TRUE(tap("startButton"));
    answerLogin();
    reply("graph/me?", profile("100"));
    reply(kLikesPath, likes(1));
  }

  // Ends the pending request in the given way and runs one frame so that the game acts on it. The
  // two error bodies say "status":"false" just as a refusal does, so a handler that read the body
  // without looking at the HTTP code would tell the player of a refusal and be caught by the test.
  void failWith(Failure f, const std::string& endpoint) {
    switch (f) {
      case Failure::Status500:
        reply(endpoint, R"({"status":"false","error":"internal error"})", 500);
        break;
      case Failure::Status503:
        reply(endpoint, R"({"status":"false","error":"the database is busy"})", 503);
        break;
      case Failure::Transport:
        // No code and no body here: the request ends without a reply.
        failRequest(endpoint);
        break;
    }
    step();
  }
};

// The parameter is a row's index together with a kind of failure. WithParamInterface is used
// because PlayerActions already brings the test base class, and TestWithParam would add a second
// one.
class ServerFailures : public PlayerActions,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, Failure>> {
 public:
  // Public and static, since allCases(), caseName() and ServerState read the table without an
  // instance of this fixture.
  static const std::vector<Row>& rows();
};

const std::vector<Row>& ServerFailures::rows() {
  using F = PlayerActions;
  // These small makers return a step for the table. They keep the bare pointer, which is fine for
  // string literals but would dangle for a temporary string's text.
  auto on = [](const char* id) { return [id](F& t) { t.tapOrFail(id); }; };
  auto at = [](const char* screen) { return [screen](F& t) { t.go(screen); }; };
  auto run = [](F& t) { t.enterRun(); };
  auto quiz = [](const char* button) { return [button](F& t) { t.openQuiz(button); }; };
  // Closes the panel that covers the button and opens it again.
  auto reopen = [](const char* close, const char* open) {
    return [close, open](F& t) {
      t.tapOrFail(close);
      t.tapOrFail(open);
    };
  };
  // Built on the first call and kept, so that an index means the same row in allCases(), in
  // caseName() and in the test. A new row is run with every kind of failure without further
  // changes.
  static const std::vector<Row> all = {
      {"MemberCheck", "check-member.php", at("home"), [](F& t) { t.signInToMember(); }},
      {"FinishingRank",
       "load-myrank.php",
       at("home"),
       [](F& t) {
         // The member reply has all four of its flags at "true", which leads the title to ask for
         // the rank of a finished run.
         t.signInToMember();
         t.answerMember(member("true", "true", "true", "true"));
       },
       {},
       nullptr,
       false},
      {"Registration", "register.php", at("register5"), on("btn_next")},
      {"Character", "create-character.php", at("selectcharacter"), on("chooseButton")},
      {"Zone", "send-zone.php", at("selectrun"), on("zone1")},
      {"RunData",
       "load-my-data.php",
       {},
       [](F& t) {
         // Not enterRun(), because that would answer the very request this row has to fail.
         t.go("home");
         t.go("playGame");
       },
       [](F& t) { t.engine().alerts().press(0); },
       "โหลดข้อมูลไม่สำเร็จ"},
      {"RandomRunners", "load-random.php", {}, run},
      {"QuizFlags", "check-quiz.php", {}, run},
      {"QuizRecords",
       "load-quiz.php",
       {},
       [](F& t) {
         // A single flag is enough to make the game ask for the records.
         t.enterRun();
         t.reply("check-quiz.php", R"({"status":"true","quiz1":"true"})");
       }},
      {"CheckinPlace", "load-checkin.php", {}, run},
      {"SurpriseOffer", "load-blink.php", {}, run},
      {"FriendStrip", "load-thumb.php", {}, run},
      {"Drink", "drink-water.php", run, on("btn_drink")},
      {"Checkin", "send-checkin.php", [](F& t) { t.offerCheckin(); }, on("btn_checkin")},
      {"SurpriseReward", "send-blink.php", [](F& t) { t.offerSurprise(); }, on("btn_blink")},
      {"DailyPrize", "load-daily.php", [](F& t) { t.me().daily = "true"; }, run},
      {"SloganAnswer", "send-quiz.php", quiz("btn_slogan"), on("aButton")},
      {"ProjectAnswer", "send-quiz.php",
       [](F& t) {
         // The project's answers are a step further in than the slogan's: goquizButton comes
         // first.
         t.openQuiz("btn_job");
         t.tapOrFail("goquizButton");
       },
       on("aButton")},
      {"ProjectShare", "share-success.php", quiz("btn_job"), on("shareButton")},
      {"KnowledgeShareRecord", "share.php", quiz("btn_knowledge"), [](F& t) { t.shareCard(); }},
      {"KnowledgeShareReward", "share-success.php", quiz("btn_knowledge"),
       [](F& t) {
         // The reward is asked for after share.php has answered, and that answer is plain text,
         // not JSON.
         t.shareCard();
         t.reply("share.php", "Y|12");
       }},
      {"Map", "load-province.php", run,
       [](F& t) {
         // Home comes first so that the step can be repeated: by the time of the retry the map is
         // the current screen, and it has to be left before it can be entered again.
         t.go("home");
         t.go("map");
       }},
      {"MissionLoad", "load-mission.php", run, on("btn_mission"),
       reopen("backButton", "btn_mission")},
      {"MissionHandIn", "send-mission.php", [](F& t) { t.openMission(); }, on("checkButton")},
      {"FriendPage", "load-all-friend.php", [](F& t) { t.openMission(); }, on("helpButton1"),
       reopen("backButton", "helpButton1")},
      {"ToolRequest", "request-tool.php", [](F& t) { t.pickFriend(); }, on("okButton")},
      {"ShopPage", "load-shop.php", run, on("btn_shop"), reopen("gobackButton", "btn_shop")},
      {"Purchase", "buy-tool.php", [](F& t) { t.openShop(); }, on("buyButton1")},
      {"BagPage", "load-bag.php", run, on("btn_bag"), reopen("gobackButton", "btn_bag")},
      {"ItemUse", "use-special.php", [](F& t) { t.openItems(); }, on("useButton1")},
      {"Notices", "notification.php", run, on("btn_message"),
       reopen("gobackButton", "btn_message")},
      {"NoticeDelete", "delete-notification.php", [](F& t) { t.openNotices(); },
       [](F& t) { t.pressRowButton("31", 0); }},
      {"WaterBack", "send-water.php", [](F& t) { t.openNotices(); },
       [](F& t) { t.pressRowButton("31", 1); }},
      {"ToolSend", "send-tool.php", [](F& t) { t.openNotices(); },
       [](F& t) { t.pressRowButton("32", 1); }},
      {"FriendRun", "load-friend-data.php", [](F& t) { t.appData().friend_.fbid = "200001"; },
       [](F& t) {
         // As in openFriendRun(), the request goes out a frame after the change of screen. The
         // retry is the alert's first button.
         t.go("switchfriend");
         t.step();
       },
       [](F& t) { t.engine().alerts().press(0); }, "โหลดข้อมูลไม่สำเร็จ"},
      {"FriendWater", "send-water.php", [](F& t) { t.openFriendRun(); }, on("btn_drink")},
      {"Ranking", "ranking.php", {}, at("ranking"), on("type2")},
      {"DonationPage",
       "load-donate.php",
       {},
       at("donate"),
       [](F& t) {
         // The retry leaves the page with its own back button and enters it again, which shows
         // that the failure did not block the way out.
         t.tapOrFail("gobackButton");
         t.go("donate");
       }},
      {"Invite", "add-invite-friend.php", run,
       [](F& t) {
         // The report to the server is the last link of a chain: slide to the friends, tap,
         // sign-in dialog, request dialog. In the result address, to%5B0%5D is the percent-encoded
         // to[0] and holds the invited friend's id.
         t.slideToFriends();
         t.tapOrFail("btn_invite");
         t.reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
         t.reply("dialog/apprequests",
                 R"({"result":"fbconnect://success?request=9&to%5B0%5D=200001"})");
       }},
      {"DonationSend", "send-donate.php", [](F& t) { t.chooseDonation(); }, on("okButton")},
  };
  return all;
}

// Fails one request in one way, then compares alerts, shared state and overlay with what they
// should be, and lastly has the player try again.
TEST_P(ServerFailures, EndQuietlyChangeNothingAndLeaveTheActionPossible) {
  const Row& row = rows()[std::get<0>(GetParam())];
  if (row.reach) row.reach(*this);
  // Alerts are listed as a whole further down, so one left over from reaching the screen would be
  // taken for the failure's.
  ASSERT_TRUE(alerts().empty()) << alerts().front().message;
  row.act(*this);
  // Stops here if the step went wrong, since there would be no request to fail.
  ASSERT_TRUE(pending(row.endpoint)) << "the action sent nothing";
  // Taken after the action and before the failure, so changes that the action itself made do not
  // count against it.
  const json before = game().state()["appData"];
  // Already includes the request now pending, and those sent earlier to the same endpoint.
  const std::size_t sent = sentCount(row.endpoint);

  failWith(std::get<1>(GetParam()), row.endpoint);

  std::vector<std::string> told;
  for (const auto& a : alerts())
    told.push_back(a.message);
  // The full list is compared: a row with an offer expects that one message and no other, the rest
  // expect none.
  EXPECT_EQ(told, row.offer ? std::vector<std::string>{row.offer} : std::vector<std::string>{})
      << "a failure is told as a refusal";
  EXPECT_EQ(game().state()["appData"], before) << "the failure changed the shared state";
  // Rows with an offer are left out of the overlay check.
  if (!row.offer) {
    EXPECT_FALSE(shown("popupLoad"));
  }

  if (!row.retry) return;
  (row.again ? row.again : row.act)(*this);
  // For Ranking, entering the screen sends the first request, so sent is 1; tapping type2 after
  // the failure must make it 2. An action still locked by the failed call would leave it at 1.
  EXPECT_EQ(sentCount(row.endpoint), sent + 1) << "the player cannot try again";
}

// Pairs each row's index with each kind of failure, three cases to a row: (0, Status500), (0,
// Status503), (0, Transport), then row 1.
std::vector<std::tuple<std::size_t, Failure>> allCases() {
  std::vector<std::tuple<std::size_t, Failure>> out;
  for (std::size_t i = 0; i < ServerFailures::rows().size(); ++i) {
    for (Failure f : {Failure::Status500, Failure::Status503, Failure::Transport})
      out.emplace_back(i, f);
  }
  return out;
}

// Joins the row and the failure, as in "MemberCheck_Status500". GoogleTest wants these names
// unique, so two rows of the table may not have the same name.
std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Failure>>& info) {
  static const char* const kinds[] = {"Status500", "Status503", "Transport"};
  return std::string(ServerFailures::rows()[std::get<0>(info.param)].name) + "_" +
         kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, ServerFailures, ::testing::ValuesIn(allCases()), caseName);

// A button for the double-tap table. It needs less than Row, because nothing is answered or failed
// after the tap.
struct Tap {
  const char* name;
  // The request the tap sends, or the first request of the dialog it starts.
  const char* endpoint;
  // Has to leave the button on screen and tappable; whatever it sends on the way is not counted.
  std::function<void(PlayerActions&)> reach;
  // One tap of the button.
  std::function<void(PlayerActions&)> tap;
};

// The parameter is an index into rows(), which also supplies the test's name.
class DoubleTaps : public PlayerActions, public ::testing::WithParamInterface<std::size_t> {
 public:
  static const std::vector<Tap>& rows();
};

const std::vector<Tap>& DoubleTaps::rows() {
  using F = PlayerActions;
  // Uses tap() and drops its result, unlike the failure table: the second tap may rightly find the
  // button gone or covered, and that must not fail the test.
  auto on = [](const char* id) { return [id](F& t) { t.tap(id); }; };
  auto at = [](const char* screen) { return [screen](F& t) { t.go(screen); }; };
  auto run = [](F& t) { t.enterRun(); };
  auto quiz = [](const char* button) { return [button](F& t) { t.openQuiz(button); }; };
  auto shop = [](F& t) { t.openShop(); };
  auto mission = [](F& t) { t.openMission(); };
  auto notices = [](F& t) { t.openNotices(); };
  auto friendRun = [](F& t) { t.openFriendRun(); };
  static const std::vector<Tap> all = {
      {"Start", "dialog/oauth", at("home"), on("startButton")},
      {"Options", "dialog/oauth", at("home"), on("optionButton")},
      {"LikeGate", "dialog/oauth",
       [](F& t) {
         // The sign-in opens a dialog/oauth of its own, which is why the test counts from after
         // reach and not from zero.
         t.go("home");
         t.signIn("startButton", 0, "100");
       },
       on("okButton")},
      {"Registration", "register.php", at("register5"), on("btn_next")},
      {"Character", "create-character.php", at("selectcharacter"), on("chooseButton")},
      {"Zone", "send-zone.php", at("selectrun"), on("zone1")},
      {"Drink", "drink-water.php", run, on("btn_drink")},
      {"Checkin", "send-checkin.php", [](F& t) { t.offerCheckin(); }, on("btn_checkin")},
      {"SurpriseReward", "send-blink.php", [](F& t) { t.offerSurprise(); }, on("btn_blink")},
      {"Notices", "notification.php", run, on("btn_message")},
      {"Shop", "load-shop.php", run, on("btn_shop")},
      {"Bag", "load-bag.php", run, on("btn_bag")},
      {"Mission", "load-mission.php", run, on("btn_mission")},
      {"Map", "load-province.php", run, on("btn_map")},
      {"SloganAnswer", "send-quiz.php", quiz("btn_slogan"), on("aButton")},
      {"ProjectAnswer", "send-quiz.php",
       [](F& t) {
         // Taps the second answer, where the failure table taps the first.
         t.openQuiz("btn_job");
         t.tapOrFail("goquizButton");
       },
       on("bButton")},
      {"ProjectShare", "share-success.php", quiz("btn_job"), on("shareButton")},
      {"KnowledgeShare", "dialog/oauth", quiz("btn_knowledge"), on("shareButton")},
      {"Invite", "dialog/oauth",
       [](F& t) {
         t.enterRun();
         t.slideToFriends();
       },
       on("btn_invite")},
      {"FriendThumbnail", "load-friend-data.php",
       [](F& t) {
         // The friend strip has to be answered before the slide, because thumb_200001 comes from
         // this reply.
         t.enterRun();
         t.reply(
             "load-thumb.php",
             R"({"thumb":[{"friendid":"200001","name":"Fon","send":"true","currentrun":"1.5"}]})");
         t.slideToFriends();
       },
       on("thumb_200001")},
      {"Purchase", "buy-tool.php", shop, on("buyButton1")},
      {"ShopKind", "load-shop.php", shop, on("typeButton2")},
      {"ShopPage", "load-shop.php", shop, on("nextButton")},
      {"ItemUse", "use-special.php", [](F& t) { t.openItems(); }, on("useButton1")},
      {"MissionHandIn", "send-mission.php", mission, on("checkButton")},
      {"AskFriends", "load-all-friend.php", mission, on("helpButton1")},
      {"ToolRequest", "request-tool.php", [](F& t) { t.pickFriend(); }, on("okButton")},
      {"NoticeDelete", "delete-notification.php", notices, [](F& t) { t.pressRowButton("31", 0); }},
      {"WaterBack", "send-water.php", notices, [](F& t) { t.pressRowButton("31", 1); }},
      {"ToolSend", "send-tool.php", notices, [](F& t) { t.pressRowButton("32", 1); }},
      {"FriendWater", "send-water.php", friendRun, on("btn_drink")},
      {"FriendInvite", "dialog/oauth", friendRun, on("btn_invite")},
      {"RankingKind", "ranking.php",
       [](F& t) {
         // The screen's first load is answered, so that the tap on type2 asks with no other
         // ranking request open.
         t.go("ranking");
         t.reply("ranking.php", R"({"me":{"num":"3"},"rank":[]})");
       },
       on("type2")},
      {"DonationPage", "load-donate.php", [](F& t) { t.openDonation(); }, on("nextButton")},
      {"Donation", "send-donate.php", [](F& t) { t.chooseDonation(); }, on("okButton")},
  };
  return all;
}

// Makes two taps with no frame between them and counts what was sent because of them.
TEST_P(DoubleTaps, SendOneRequest) {
  const Tap& row = rows()[GetParam()];
  if (row.reach) row.reach(*this);
  ASSERT_TRUE(alerts().empty()) << alerts().front().message;
  // For ShopKind, opening the shop has already sent load-shop.php once, so this is 1 and the two
  // taps together must bring it to 2.
  const std::size_t before = sentCount(row.endpoint);
  row.tap(*this);
  row.tap(*this);
  // A screen change takes a frame or two to send what the new screen asks for.
  for (int frame = 0; frame < 3; ++frame)
    step();
  // An exact count, so a button that did nothing fails here just as one that sent twice does.
  EXPECT_EQ(sentCount(row.endpoint), before + 1);
}

// The end of the range is not included, so the indexes run from 0 to the size less one and new
// rows are picked up by themselves.
INSTANTIATE_TEST_SUITE_P(EveryButton, DoubleTaps,
                         ::testing::Range<std::size_t>(0, DoubleTaps::rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(DoubleTaps::rows()[info.param].name);
                         });

// What our server adds to a reply that changes coins or tools: the player's whole state as it
// now stands, which the game takes over its own arithmetic.
const json kServerState = {
    {"coin", 4321},
    {"tool", {{{"toolid", 5}, {"name", "x"}, {"pic", "images/special/05.png"}, {"num", 6}}}},
    {"daily", "false"}};

// Takes the reply by value and adds the state under "me", so a shared record such as kMission is
// not changed by it.
json withState(json reply) {
  reply["me"] = kServerState;
  return reply;
}

// A successful or refused reply to put in place of the failure, for a request that the failure
// table knows how to reach.
struct Figures {
  const char* row;  // the failure table's row that reaches and sends the request
  json reply;
};

// The amounts in the replies differ from the state on purpose: Checkin says coin 100 while "me"
// says 4321, so a game that followed its own sum would show another number. A row may come twice
// if the statuses differ, as Purchase does.
const std::vector<Figures>& allFigures() {
  static const json coinPrize = {{"toolid", 0}, {"name", "เหรียญทอง"}, {"num", 30}, {"pic", ""}};
  static const json present = {
      {"toolid", 0}, {"name", "เหรียญทอง"}, {"num", "50"}, {"pic", "images/coin.png"}};
  static const std::vector<Figures> all = {
      {"Checkin", withState({{"status", "true"}, {"coin", 100}})},
      {"SurpriseReward", withState({{"status", "true"}, {"blink", coinPrize}})},
      {"DailyPrize",
       withState(
           {{"status", "true"}, {"present", present}, {"daily", 1}, {"prize", json::object()}})},
      {"SloganAnswer", withState({{"status", "true"}, {"coin", 50}})},
      {"ProjectShare", withState({{"status", "true"}, {"coin", 50}})},
      {"KnowledgeShareReward", withState({{"status", "true"}, {"coin", 50}})},
      {"MissionHandIn", withState({{"status", "true"}, {"coin", 300}})},
      {"Purchase", withState({{"status", "true"}, {"coin", 850}})},
      {"ItemUse", withState({{"status", "true"}, {"speed", 40}})},
      {"WaterBack", withState({{"status", "true"}, {"coin", 10}})},
      {"ToolSend", withState({{"status", "true"}, {"coin", 20}})},
      {"FriendWater", withState({{"status", "true"}, {"coin", 10}})},
      {"Invite", withState({{"status", "true"}})},
      {"DonationSend", withState({{"status", "true"}})},
      // Refusals and loads carry it too: the copy the game held was wrong or has gone stale.
      {"Purchase", withState({{"status", "false"}, {"coin", 10}})},
      {"DonationSend", withState({{"status", "false"}})},
      {"ToolSend", withState({{"status", "false"}})},
      {"MissionLoad", withState(kMission)},
      {"BagPage", withState({{"tool", json::array()}, {"pageall", 1}})},
  };
  return all;
}

// Built on the same steps as the failure tests, but the request gets a proper reply.
class ServerState : public PlayerActions, public ::testing::WithParamInterface<std::size_t> {};

// Reaches and sends the request through the failure table's row, answers it with the server's
// state, and then checks the player's coins and tools and, on two screens, the count shown.
TEST_P(ServerState, IsFollowedWhereAReplyCarriesIt) {
  const Figures& f = allFigures()[GetParam()];
  const auto& rows = ServerFailures::rows();
  // Compared as strings, because == on two char pointers would compare addresses.
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Row& r) { return std::string(r.name) == f.row; });
  // A name in allFigures() that matches no row ends the test here, before the iterator is used.
  ASSERT_NE(row, rows.end());
  if (row->reach) row->reach(*this);
  row->act(*this);
  reply(row->endpoint, f.reply.dump());
  EXPECT_EQ(me().coin, 4321);
  // The player began with three of tool "1". A list of just tool "5" shows that the server's list
  // replaced the old one and was not merged into it.
  ASSERT_EQ(me().tool.size(), 1u);
  EXPECT_EQ(me().tool[0].toolid, "5");
  EXPECT_EQ(me().tool[0].num, 6);
  const std::string screen = currentScreen();
  // The drawn count is looked for on these two screens; elsewhere, as after a donation, the stored
  // state is what is checked.
  if (screen == "playGame" || screen == "viewFriend") {
    bool shownCoins = false;
    // Looks through what was drawn for the text, with the thousands separator: 4321 shows as "x
    // 4,321". Nodes without a text count as empty.
    for (const auto& n : driver().drawn())
      shownCoins = shownCoins || n.value("text", "") == "x 4,321";
    EXPECT_TRUE(shownCoins) << "the coin count on screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, ServerState,
                         ::testing::Range<std::size_t>(0, allFigures().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // The status keeps two rows for one request apart: "Purchase_true" and
                           // "Purchase_false". Replies that have none, such as the mission's, end
                           // in "_loaded".
                           return allFigures()[info.param].row + std::string("_") +
                                  allFigures()[info.param].reply.value("status", "loaded");
                         });

using RunEntry = PlayerActions;

// The member check was long ago: a tool a friend sent and a new day since show as the run screen
// is entered.
TEST_F(RunEntry, TakesTheInventoryAndANewDaysPrizeFromTheRunData) {
  // Enters directly and not through enterRun(), which would answer with run data that lacks the
  // state added here.
  go("playGame");
  json state = kServerState;
  // SetUp() left daily at "false", so the prize panel below can come up just because of this
  // value.
  state["daily"] = "true";
  json data = runData();
  data["me"] = state;
  reply("load-my-data.php", data.dump());
  EXPECT_EQ(me().coin, 4321);
  ASSERT_EQ(me().tool.size(), 1u);
  EXPECT_EQ(me().tool[0].num, 6);
  EXPECT_EQ(me().daily, "true");
  // Both are checked: the panel is up, and its request has been sent without a tap.
  EXPECT_TRUE(shown("popupDaily"));
  EXPECT_TRUE(pending("load-daily.php"));
}

using DialogButtons = PlayerActions;

// A dialog's button stays deaf from the tap to the end of what it started, at every step, and
// hears again once that has ended, however it ended.
TEST_F(DialogButtons, IgnoreTapsUntilTheirDialogAndItsRequestsHaveEnded) {
  // Follows one share button and then the invite button through their dialogs. The counts of
  // dialog/oauth run on through the whole test: 1 to 3 from the shares, 4 and 5 from the invites.
  openQuiz("btn_knowledge");
  tapOrFail("shareButton");
  // Tapped while the sign-in dialog is open. tapOrFail() still succeeds, as the button can be
  // touched; what must not happen is a second dialog.
  tapOrFail("shareButton");
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  // Tapped again one step later, with the feed dialog open.
  tapOrFail("shareButton");
  EXPECT_EQ(sentCount("dialog/oauth"), 1u);
  EXPECT_EQ(sentCount("dialog/feed"), 1u);
  // A cancel gives no post to record, so no request follows and the button must be free at once.
  reply("dialog/feed", R"({"result":"fbconnect://cancel"})");
  tapOrFail("shareButton");
  EXPECT_EQ(sentCount("dialog/oauth"), 2u) << "a dialog closed without a post ends the share";
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  // The same for a dialog that ends in an error instead of an answer.
  failRequest("dialog/feed");
  tapOrFail("shareButton");
  EXPECT_EQ(sentCount("dialog/oauth"), 3u) << "a failed dialog ends the share";
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  // Closes the third share, so that nothing is left open when the screen is left.
  reply("dialog/feed", R"({"result":"fbconnect://cancel"})");

  go("home");
  enterRun();
  slideToFriends();
  tapOrFail("btn_invite");
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  reply("dialog/apprequests", R"({"result":"fbconnect://success?request=9&to%5B0%5D=200001"})");
  // Both dialogs have closed by now, but add-invite-friend.php is unanswered, so the button must
  // still ignore the tap.
  tapOrFail("btn_invite");
  EXPECT_EQ(sentCount("dialog/oauth"), 4u) << "the report is still on its way";
  // This state holds coins alone; by the rule tested in PlayerStateReplies, fields that are not
  // sent stay unset.
  reply("add-invite-friend.php", R"({"status":"true","me":{"coin":2000}})");
  EXPECT_EQ(me().coin, 2000) << "the invite's reward, as the server paid it";
  tapOrFail("btn_invite");
  // The answered report was the last step of the invite, so this tap starts a new one.
  EXPECT_EQ(sentCount("dialog/oauth"), 5u);
}

}  // namespace
}  // namespace lumora::testing
