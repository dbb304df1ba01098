// The notifications panel on the run screen, driven as a player would: the rows it shows, what
// its buttons ask the server, the alerts and the coins.
#include <functional>

#include "fixture.hpp"
#include "panels/run/notification_row.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

const std::string kHost = "http://127.0.0.1:8080/";
const std::string kTitle = "ข้อความแจ้งเตือน";

// The message begins with a space because the panel puts it directly behind the name. The id is
// taken as JSON, so it can be a number or a text.
json water(const json& notiid, const std::string& friendid, const std::string& name) {
  return {{"notiid", notiid},
          {"type", "1"},
          {"friendid", friendid},
          {"name", name},
          {"msg", " ส่งน้ำมาให้คุณ"}};
}

// Type "2" is a friend asking for tools and "3" a notice that tools have arrived. The number is
// sent as text and the tool's id as a number, so both forms get read.
json tool(const std::string& type, const json& notiid, const json& requestid) {
  return {
      {"notiid", notiid},
      {"type", type},
      {"friendid", "222"},
      {"name", "Fon"},
      {"msg", type == "2" ? " ขอแปรงสีฟัน 2 ชิ้น" : " ส่งแปรงสีฟันมาให้แล้ว"},
      {"tool",
       {{"toolid", 1}, {"num", "2"}, {"pic", "images/special/01.png"}, {"requestid", requestid}}}};
}

json list(const json& entries) {
  return {{"notification", entries}};
}

class NotificationTest : public GameFixture {
 protected:
  // The player is filled in before the run screen opens because requests carry these fields. The
  // full name has a space and the first name is Thai, which brings both kinds of URL encoding into
  // the addresses checked below.
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().fbfullname = "Somchai Jaidee";
    me().fbfirstname = "สมชาย";
    go("playGame");
    reply("load-my-data.php", runData().dump());
  }

  // Opens the panel and answers its list.
  void open(const json& entries) {
    ASSERT_TRUE(tap("btn_message"));
    answerList(entries);
  }
  void answerList(const json& entries) { reply("notification.php", list(entries).dump()); }

  // The panel must be open, since its table entry is used without a check.
  engine::Group& panel() { return *game().run.popupNotification.get(); }
  engine::ScrollView& listWindow() {
    return *static_cast<engine::ScrollView*>(panel().find("notificationList"));
  }
  // Null when the list has no such row, which some tests rely on to show that a row has gone.
  notification::NotificationRow* row(const std::string& notiid) {
    return static_cast<notification::NotificationRow*>(listWindow().find("notification_" + notiid));
  }
  // The row's buttons, bottom to top: delete, then reply where it has one.
  std::vector<engine::Button*> buttons(const std::string& notiid) {
    std::vector<engine::Button*> out;
    for (const auto& c : row(notiid)->children()) {
      if (auto* b = dynamic_cast<engine::Button*>(c.get())) out.push_back(b);
    }
    return out;
  }
  // Goes through nested groups as it meets them, so the texts come out in drawing order.
  std::vector<std::string> texts(const engine::Group& group) {
    std::vector<std::string> out;
    for (const auto& c : group.children()) {
      if (auto* t = dynamic_cast<const engine::Text*>(c.get())) out.push_back(t->text());
      if (auto* g = dynamic_cast<const engine::Group*>(c.get())) {
        for (auto& s : texts(*g))
          out.push_back(s);
      }
    }
    return out;
  }
  // The pictures in a row's icon slot.
  std::vector<std::string> icon(const std::string& notiid) {
    std::vector<std::string> out;
    for (const auto& c : row(notiid)->children()) {
      auto* g = dynamic_cast<const engine::Group*>(c.get());
      // Buttons are passed over so that their own pictures are not taken for the row's icon.
      if (!g || dynamic_cast<const engine::Button*>(c.get())) continue;
      for (const auto& i : g->children()) {
        if (auto* image = dynamic_cast<const engine::Image*>(i.get())) out.push_back(image->file());
      }
    }
    return out;
  }
  // A touch that begins and ends on the object, as a finger would.
  engine::Node* press(engine::Node& node) {
    const engine::Point at = node.worldBounds().centre();
    driver().touchAt(at, engine::TouchPhase::Began);
    return driver().touchAt(at, engine::TouchPhase::Ended).node;
  }
  // The button is looked up for the touch and again for the comparison. That works because the row
  // stays until the server has answered.
  void deleteRow(const std::string& notiid) {
    ASSERT_EQ(press(*buttons(notiid).at(0)), buttons(notiid).at(0));
  }
  // A row without a reply button has nothing at index 1, and at() throws.
  void answerRow(const std::string& notiid) {
    ASSERT_EQ(press(*buttons(notiid).at(1)), buttons(notiid).at(1));
  }
  // Takes the first text on the screen that begins with "x ", such as "x 1,005", and gives an
  // empty string if there is none.
  std::string coinText() {
    for (const auto& t : texts(engine().composer().currentScreen()->view())) {
      if (t.rfind("x ", 0) == 0) return t;
    }
    return "";
  }
  // Every call also checks that each open alert has the panel's title and a single OK button.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& a : alerts()) {
      EXPECT_EQ(a.title, kTitle);
      EXPECT_EQ(a.buttons, std::vector<std::string>{"OK"});
      out.push_back(a.message);
    }
    return out;
  }
};

TEST_F(NotificationTest, AnEmptyListSaysThereIsNothingNewAndTheOkButtonCloses) {
  ASSERT_TRUE(tap("btn_message"));
  EXPECT_EQ(lastUrl(), kHost + "notification.php?force&fbid=100");
  EXPECT_TRUE(shown("popupLoad"));
  // The run screen's own buttons are off while the panel is open and come back when it closes.
  for (const char* id : {"btn_drink", "btn_home", "btn_right"})
    EXPECT_FALSE(enabled(id)) << id;
  answerList(json::array());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(texts(listWindow()), std::vector<std::string>{"ไม่มีข้อความใหม่"});

  ASSERT_TRUE(tap("gobackButton"));
  EXPECT_FALSE(shown("popupNotification"));
  for (const char* id : {"btn_drink", "btn_home", "btn_right"})
    EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(NotificationTest, EachKindShowsItsRow) {
  open(json::array({water(31, "111", "Nok"),
                    tool("2", "32", 7),
                    tool("3", 33, "8"),
                    {{"notiid", "34"}, {"type", "9"}, {"name", "Ann"}, {"msg", "สวัสดี"}},
                    // Without an id a row could be neither answered nor deleted.
                    {{"type", "1"}, {"name", "Lost"}, {"msg", "x"}}}));
  // Five entries were sent, but the one without an id gets no row.
  EXPECT_EQ(listWindow().count(), 4u);
  // The name runs straight into the message.
  EXPECT_EQ(texts(*row("31")), std::vector<std::string>{"Nok ส่งน้ำมาให้คุณ"});
  EXPECT_EQ(texts(*row("34")), std::vector<std::string>{"Annสวัสดี"});
  // Water notices and requests can be answered; tool notices and unknown kinds only deleted.
  EXPECT_EQ(buttons("31").size(), 2u);
  EXPECT_EQ(buttons("32").size(), 2u);
  EXPECT_EQ(buttons("33").size(), 1u);
  EXPECT_EQ(buttons("34").size(), 1u);
  for (auto* b : buttons("32"))
    EXPECT_EQ(b->id, "32") << "both buttons carry the notification's id";
  EXPECT_FLOAT_EQ(row("32")->y - row("31")->y, 110);

  EXPECT_EQ(icon("31"), std::vector<std::string>{"assets/alert-drink.png"});
  EXPECT_TRUE(icon("32").empty()) << "the tool's picture comes later";
  // Each of the two tool rows asks for its picture, although the address is the same.
  EXPECT_EQ(sentCount(kHost + "images/special/01.png"), 2u);
  // The first answer goes to row 32 and the failure to row 33, in the order the pictures were
  // asked for.
  reply("images/special/01.png", pngBytes());
  failRequest("images/special/01.png");
  // The download is kept under the notification's id, not under the tool's file name, so two rows
  // with the same tool do not share a file.
  EXPECT_EQ(icon("32"), std::vector<std::string>{"32.png"});
  EXPECT_TRUE(icon("33").empty()) << "a picture that failed leaves no icon";
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "documents" / "32.png"));
}

TEST_F(NotificationTest, DeletingSendsTheRightRequestIdAndReloadsBehindTheOverlay) {
  struct Case {
    // A water notice has no tool and so no request id, and 0 is sent in its place. For the tool
    // rows the id in the address is the same whether it came as the number 7 or the text "8".
    json entry;
    std::string notiid, requestid;
  } cases[] = {{water(31, "111", "Nok"), "31", "0"},
               {tool("2", 32, 7), "32", "7"},
               {tool("3", 33, "8"), "33", "8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notiid);
    open(json::array({c.entry}));
    deleteRow(c.notiid);
    EXPECT_EQ(lastUrl(), kHost + "delete-notification.php?force&fbid=100&notiid=" + c.notiid +
                             "&requestid=" + c.requestid);
    EXPECT_TRUE(shown("popupLoad"));
    reply("delete-notification.php", R"({"status":"true"})");
    EXPECT_EQ(lastUrl(), kHost + "notification.php?force&fbid=100");
    EXPECT_TRUE(shown("popupLoad")) << "the overlay stays up until the list is back";
    // The old rows go before the new list arrives, so nothing deleted can be seen or tapped
    // meanwhile.
    EXPECT_EQ(listWindow().count(), 0u);
    answerList(json::array());
    EXPECT_FALSE(shown("popupLoad"));
    ASSERT_TRUE(tap("gobackButton"));
  }
}

TEST_F(NotificationTest, WaterBackDeletesTheNoticeWhateverTheServerSays) {
  struct Case {
    const char* name;
    json reply;
    // The reply's coins are an amount to add: 1000 and 5 make 1005. The 10 in the refusal must not
    // be credited.
    long coin;
    std::string message;
  } cases[] = {{"accepted, coins as text", {{"status", "true"}, {"coin", "5"}}, 1005, "ส่งน้ำแล้ว"},
               {"refused", {{"status", "false"}, {"coin", 10}}, 1000, "วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    me().coin = 1000;
    // The coins on the screen are a drawn text, so it is renewed after the field has been reset by
    // hand.
    game().run.playGame->updateCoin();
    open(json::array({water(31, "111", "Nok")}));
    answerRow("31");
    EXPECT_EQ(lastUrl(),
              kHost +
                  "send-water.php?force&fbid=100&fbname=Somchai+Jaidee&fbfirstname=%E0%B8%AA"
                  "%E0%B8%A1%E0%B8%8A%E0%B8%B2%E0%B8%A2&friendid=111");
    reply("send-water.php", c.reply.dump());
    // The delete request goes out along with the alert and does not wait for the player to press
    // OK.
    EXPECT_EQ(lastUrl(), kHost + "delete-notification.php?force&fbid=100&notiid=31&requestid=0");
    EXPECT_EQ(me().coin, c.coin);
    EXPECT_EQ(coinText(), c.coin == 1005 ? "x 1,005" : "x 1,000");
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    engine().alerts().press(0);
    reply("delete-notification.php", R"({"status":"true"})");
    answerList(json::array());
    ASSERT_TRUE(tap("gobackButton"));
  }
}

TEST_F(NotificationTest, AFailedRequestChangesNothing) {
  open(json::array({water(31, "111", "Nok"), tool("2", 32, 7)}));
  for (const char* notiid : {"31", "32"}) {
    answerRow(notiid);
    // The comparison needs a std::string, since comparing two char pointers would compare
    // addresses and not texts.
    failRequest(notiid == std::string("31") ? "send-water.php" : "send-tool.php");
    EXPECT_FALSE(shown("popupLoad")) << notiid;
  }
  // A reply that says sent yet names no coins cannot be credited.
  answerRow("31");
  reply("send-water.php", R"({"status":"true"})");
  deleteRow("32");
  failRequest("delete-notification.php");
  EXPECT_FALSE(shown("popupLoad"));
  // This one came from the delete button. The water reply without coins counts as a failure and
  // deletes nothing.
  EXPECT_EQ(sentCount("delete-notification.php"), 1u);
  // The host is part of the search because "notification.php" alone is also found in
  // "delete-notification.php". One request means that no failure made the panel load its list
  // again.
  EXPECT_EQ(sentCount(kHost + "notification.php"), 1u);
  EXPECT_EQ(listWindow().count(), 2u);
  EXPECT_EQ(me().coin, 1000);
  EXPECT_TRUE(alerts().empty());
}

// Only "true" adds the 20 coins and loads the list again. "false" and "dup" carry the same 20 in
// their replies, yet change nothing and leave the row in place for another try.
TEST_F(NotificationTest, SendingToolsByTheServersAnswer) {
  struct Case {
    const char* status;
    long coin;
    std::string message;
    bool reloads;
  } cases[] = {{"true", 1020, "ส่งเรียบร้อย", true},
               {"false", 1000, "คุณมีอุปกรณ์ไม่พอ", false},
               {"dup", 1000, "มีเพื่อนคนอื่นช่วยส่งอุปกรณ์ไปให้แล้วนะ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Coins and tools are set back in each pass, because the case before may have credited 20.
    me().coin = 1000;
    me().tool = {{"1", 5, "images/special/01.png", json::object()}};
    open(json::array({tool("2", "32", 7)}));
    answerRow("32");
    EXPECT_EQ(lastUrl(),
              kHost +
                  "send-tool.php?force&fbid=100&fbfirstname=%E0%B8%AA%E0%B8%A1%E0%B8%8A"
                  "%E0%B8%B2%E0%B8%A2&friendid=222&notiid=32&toolid=1&num=2&requestid=7");
    reply("send-tool.php", json{{"status", c.status}, {"coin", 20}}.dump());
    EXPECT_EQ(me().coin, c.coin);
    EXPECT_EQ(me().tool[0].num, 5) << "the server moves the tools; the copy is left alone";
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    engine().alerts().press(0);
    EXPECT_EQ(pending("notification.php"), c.reloads);
    if (c.reloads) {
      answerList(json::array());
    } else {
      EXPECT_NE(row("32"), nullptr) << "the row stays";
      EXPECT_FALSE(shown("popupLoad"));
    }
    ASSERT_TRUE(tap("gobackButton"));
  }
}

TEST_F(NotificationTest, ATapWhileARequestRunsReachesNothing) {
  open(json::array({water(31, "111", "Nok"), tool("2", 32, 7)}));
  answerRow("31");
  // The overlay takes every touch until the reply is in.
  EXPECT_NE(press(*buttons("31").at(1)), buttons("31").at(1));
  EXPECT_NE(press(*buttons("32").at(0)), buttons("32").at(0));
  EXPECT_FALSE(tap("gobackButton"));
  EXPECT_EQ(sentCount("send-water.php"), 1u);
  EXPECT_EQ(sentCount("delete-notification.php"), 0u);
}

TEST_F(NotificationTest, ADragThatStartsOnAButtonScrollsTheListAndDeletesNothing) {
  json entries = json::array();
  // Eight rows, 110 apart, make the list longer than its window, so that there is something to
  // scroll.
  for (int i = 1; i <= 8; ++i)
    entries.push_back(tool("3", std::to_string(40 + i), i));
  open(entries);
  engine::Button& remove = *buttons("41").at(0);
  const engine::Point start = remove.worldBounds().centre();
  // The finger goes down on the delete button and moves up by 30 and then 60 units. The list has
  // to take the touch over from the button, or lifting the finger would delete the row.
  driver().touchAt(start, engine::TouchPhase::Began);
  driver().touchAt({start.x, start.y - 30}, engine::TouchPhase::Moved);
  driver().touchAt({start.x, start.y - 60}, engine::TouchPhase::Ended);
  EXPECT_GT(listWindow().scrollY(), 0);
  EXPECT_EQ(sentCount("delete-notification.php"), 0u);
}

TEST_F(NotificationTest, APictureForARowThatHasGoneIsDropped) {
  open(json::array({tool("3", "33", 8)}));
  // The picture for row 33 is still on its way when the row is deleted, and the new row 35 asks
  // for the same address.
  deleteRow("33");
  reply("delete-notification.php", R"({"status":"true"})");
  answerList(json::array({tool("3", "35", 9)}));
  // The old row's download is dropped; the new row fetches its own.
  while (pending("images/special/01.png"))
    reply("images/special/01.png", pngBytes());
  EXPECT_EQ(row("33"), nullptr);
  EXPECT_EQ(listWindow().count(), 1u);
  // Exactly one picture, stored under the new row's id: the old download has neither filled this
  // slot nor added a second icon.
  EXPECT_EQ(icon("35"), std::vector<std::string>{"35.png"});
}

// Each button of the panel takes a finger: at least 44 x 44 units of touch area inside the list
// window that clips it, and no two touch areas meet, so a finger never lands between two.
TEST_F(NotificationTest, EveryButtonHasAFingersRoomOfItsOwn) {
  // One row of each kind and five more of water, so that rows with one button and with two lie
  // next to each other and the list can scroll.
  json entries = json::array({water(31, "111", "Nok"), tool("2", "32", 7), tool("3", "33", 8)});
  for (int i = 1; i <= 5; ++i)
    entries.push_back(water(40 + i, "111", "Nok"));
  open(entries);
  const engine::Rect window = listWindow().worldBounds();
  auto touchAreas = [&] {
    std::vector<std::pair<std::string, engine::Rect>> out;
    // A std::function, because the lambda has to call itself by name. The flag clipped turns true
    // on entering the list window and stays so for everything inside it.
    std::function<void(const engine::Group&, bool)> walk = [&](const engine::Group& g,
                                                               bool clipped) {
      for (const auto& c : g.children()) {
        // Skips a hidden group with all it holds, since nothing in it can be touched.
        if (!c->visible) continue;
        if (auto* b = dynamic_cast<const engine::Button*>(c.get()); b && b->enabled()) {
          // A row the list cuts is scrolled into view before it is tapped.
          const engine::Rect drawn = b->worldBounds();
          // Leaves out a button that the window cuts by more than 0.01 of its height; the
          // tolerance takes up rounding.
          if (clipped && drawn.intersected(window).height < drawn.height - 0.01f) continue;
          const engine::Rect area = b->touchBounds();
          out.emplace_back(b->id + " " + b->pictures().normal,
                           clipped ? area.intersected(window) : area);
        }
        if (auto* inner = dynamic_cast<const engine::Group*>(c.get()))
          walk(*inner, clipped || inner == &listWindow());
      }
    };
    walk(panel(), false);
    return out;
  };
  // At the top of the list and scrolled to its end, where the first and last rows meet its edges.
  for (const float scrolled : {0.0f, 10000.0f}) {
    // An offset of 10000 is far more than eight rows need, so it stands for the end of the list.
    SCOPED_TRACE(scrolled);
    listWindow().scrollTo(0, scrolled);
    const auto areas = touchAreas();
    // Without this, a walk that found no buttons would pass, because the loops below would have
    // nothing to check.
    ASSERT_GE(areas.size(), 5u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const auto& [name, a] = areas[i];
      EXPECT_GE(a.width, engine::Button::kLeastTouch - 0.01f) << name;
      EXPECT_GE(a.height, engine::Button::kLeastTouch - 0.01f) << name;
      // Starts behind i, so each pair is compared once and no area with itself.
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const engine::Rect both = a.intersected(areas[j].second);
        EXPECT_TRUE(both.empty()) << name << " and " << areas[j].first << " meet over "
                                  << both.width << " x " << both.height;
      }
    }
  }
}

}  // namespace
}  // namespace lumora::testing
