// The friend selection panel as the missions panel opens it for a tool: the pages of friends,
// the marks kept across pages, the count and the request it posts.
#include "mission_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The friends' pictures, which the friend strip's own do not match.
const std::string kPictures = "/graph/2000";

// Friends 200000000000001 onwards, named after their number.
json friends(int first, int count) {
  // friends(16, 2) gives the ids 200000000000016 and 200000000000017 as text, in the order of the
  // grid. id() adds the same base and must be kept in step.
  json thumb = json::array();
  for (int i = first; i < first + count; ++i)
    thumb.push_back(
        {{"friendid", std::to_string(200000000000000 + i)}, {"name", "เพื่อน" + std::to_string(i)}});
  return thumb;
}

std::string id(int i) {
  return std::to_string(200000000000000 + i);
}

// Tests answer the requests by hand: openForToothpaste leaves the request for page 1 pending,
// showPage answers it and its pictures, and then friends can be tapped.
class SelectFriendTest : public MissionFixture {
 protected:
  // Opens the missions panel and asks friends for its toothpaste, on row 2.
  void openForToothpaste() {
    // The order follows the requests: the missions reply makes the rows, and helpButton2 belongs
    // to the second, so tool 2 is the toolid that askBody expects.
    ASSERT_TRUE(tap("btn_mission"));
    reply("load-mission.php", json{{"missionid", 7},
                                   {"tool",
                                    {{{"toolid", 1},
                                      {"name", "แปรงสีฟัน"},
                                      {"pic", "images/special/01.png"},
                                      {"require", 2},
                                      {"request", "true"}},
                                     {{"toolid", 2},
                                      {"name", "ยาสีฟัน"},
                                      {"pic", "images/special/02.png"},
                                      {"require", 3},
                                      {"request", "true"}}}},
                                   {"success", "false"}}
                                  .dump());
    answerPictures("images/special/");
    ASSERT_TRUE(tap("helpButton2"));
  }
  // Answers the list alone and leaves the pictures pending, for tests of the stage between;
  // showPage answers both.
  void answerPage(const json& thumb, int pageall) {
    reply("load-all-friend.php", json{{"thumb", thumb}, {"pageall", pageall}}.dump());
  }
  void showPage(const json& thumb, int pageall) {
    answerPage(thumb, pageall);
    answerPictures(kPictures);
  }
  // Returns places on the grid, in rising order, and not friends: on page 2, which starts at
  // friend 16, friend 17 is place 2.
  std::vector<int> marked() {
    std::vector<int> out;
    for (int k = 1; k <= 15; ++k) {
      if (visible("friendMark" + std::to_string(k))) out.push_back(k);
    }
    return out;
  }
  bool tapFriend(int i) { return tap("friend_" + id(i)); }
  // The body is form-encoded, with UTF-8 bytes as percent escapes and a space as a plus sign. The
  // count is fixed at 1, so a test that raises it searches the body instead of comparing the
  // whole.
  std::string askBody(const std::string& friendFields) {
    return "fbid=100&fbname=%E0%B8%AA%E0%B8%A1%E0%B8%8A%E0%B8%B2%E0%B8%A2+%E0%B9%83%E0%B8%88%E0%B8"
           "%94%E0%B8%B5&fbfirstname=%E0%B8%AA%E0%B8%A1%E0%B8%8A%E0%B8%B2%E0%B8%A2&toolid=2&num=1"
           "&provinceid=7&missionid=7" +
           friendFields;
  }
  // The log must hold a request already, since back() on an empty container is undefined.
  const engine::HttpRequest& lastRequest() { return net().log().back(); }
};

TEST_F(SelectFriendTest, APageCompletesWhenEveryPictureCameInOrFailed) {
  openForToothpaste();
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=1");
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(enabled("nextButton"));
  EXPECT_FALSE(enabled("backButton2"));
  EXPECT_EQ(texts("popupSelectfriend").front(), "ยาสีฟัน");
  EXPECT_EQ(text("askCount"), "x 1");

  // Seventeen friends: the first fifteen take the places, five across and three down.
  answerPage(friends(1, 17), 2);
  EXPECT_EQ(sentCount(kPictures), 15u);
  EXPECT_TRUE(pending("/graph/" + id(1) + "/picture"));
  EXPECT_TRUE(shown("popupLoad"));
  // Of the fifteen pictures friend 1's fails and the loop answers thirteen, which leaves 15 - 1 -
  // 13 = 1 pending. A failure counts as done for its own place but does not end the wait for the
  // others.
  ASSERT_TRUE(net().fail(kPictures));
  for (int i = 2; i < 15; ++i)
    ASSERT_TRUE(net().respond(kPictures, pngBytes()));
  step();
  EXPECT_TRUE(shown("popupLoad")) << "one picture is still on its way";
  answerPictures(kPictures);
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(enabled("nextButton"));
  EXPECT_TRUE(enabled("backButton2"));
  EXPECT_TRUE(shown("okButton"));
  EXPECT_EQ(texts("friendPlace6"), (std::vector<std::string>{"เพื่อน6"}));
  const engine::Node* sixth = node("friend_" + id(6));
  ASSERT_NE(sixth, nullptr);
  // Friend 6 opens the second row and friend 2 stands second in the first, so the step is one
  // column left, 45, and one row down, 60.
  EXPECT_EQ(sixth->worldBounds().x - node("friend_" + id(2))->worldBounds().x, -45);
  EXPECT_EQ(sixth->worldBounds().y - node("friend_" + id(2))->worldBounds().y, 60);
  // The friend whose picture failed has an empty place that cannot be tapped.
  EXPECT_EQ(node("friend_" + id(1)), nullptr);
  EXPECT_FALSE(tap("friendPlace1"));
  EXPECT_TRUE(marked().empty());
}

TEST_F(SelectFriendTest, TheCountStaysWithinOneToTen) {
  openForToothpaste();
  showPage(friends(1, 3), 1);
  // Twelve presses from 1 would reach 13 and twelve back from 10 would reach -2, so both limits
  // are met. The result of tap is not checked, since the text alone matters.
  for (int i = 0; i < 12; ++i)
    tap("plusButton");
  EXPECT_EQ(text("askCount"), "x 10");
  for (int i = 0; i < 12; ++i)
    tap("delButton");
  EXPECT_EQ(text("askCount"), "x 1");
}

TEST_F(SelectFriendTest, WithTenMarkedNoFriendIsMarkedOrUnmarked) {
  openForToothpaste();
  showPage(friends(1, 12), 1);
  ASSERT_TRUE(tapFriend(2));
  ASSERT_TRUE(tapFriend(2));
  EXPECT_TRUE(marked().empty()) << "a second tap unmarks";
  for (int i = 1; i <= 10; ++i)
    ASSERT_TRUE(tapFriend(i));
  EXPECT_EQ(marked(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Friend 11 is not marked and friend 4 is, so the two taps try both directions at the limit;
  // neither may change the marks.
  tapFriend(11);
  tapFriend(4);
  EXPECT_EQ(marked(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SelectFriendTest, MarksComeBackWhenTheirPageIsShownAgain) {
  openForToothpaste();
  showPage(friends(1, 15), 2);
  tap("backButton2");
  EXPECT_FALSE(pending("load-all-friend.php")) << "there is no page before the first";
  tapFriend(1);
  tapFriend(3);

  ASSERT_TRUE(tap("nextButton"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=2");
  // The marks go as soon as the page is asked for, before its reply, so page 1's are not seen over
  // page 2's friends.
  EXPECT_TRUE(marked().empty());
  showPage(friends(16, 2), 2);
  EXPECT_TRUE(marked().empty());
  tapFriend(17);
  EXPECT_EQ(marked(), (std::vector<int>{2}));
  tap("nextButton");
  EXPECT_FALSE(pending("load-all-friend.php")) << "there is no page after the last";

  ASSERT_TRUE(tap("backButton2"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=1");
  // Ids compare as text, whichever way the reply writes them.
  json page1 = friends(1, 15);
  page1[0]["friendid"] = 200000000000001;
  showPage(page1, 2);
  EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
}

TEST_F(SelectFriendTest, NoFriendsLeaveAnEmptyGridWithoutOkOrArrows) {
  openForToothpaste();
  // An empty list has no pictures to wait for, so the reply alone must take the overlay down.
  answerPage(json::array(), 0);
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(texts("popupSelectfriend").size() == 2u) << "the tool's name and count alone";
  EXPECT_FALSE(shown("okButton"));
  EXPECT_FALSE(enabled("nextButton"));
  EXPECT_FALSE(enabled("backButton2"));
}

TEST_F(SelectFriendTest, OkWithNobodyMarkedSendsTenEmptyFriendFields) {
  openForToothpaste();
  showPage(friends(1, 3), 1);
  // Unused fields are sent empty and not left out, so the body has ten friendid fields even with
  // nobody marked.
  ASSERT_TRUE(tap("okButton"));
  EXPECT_EQ(lastRequest().method, engine::HttpMethod::Post);
  EXPECT_EQ(lastUrl(), std::string(kHost) + "request-tool.php?force=0");
  EXPECT_EQ(lastRequest().body,
            askBody("&friendid1=&friendid2=&friendid3=&friendid4=&friendid5=&friendid6=&friendid7="
                    "&friendid8=&friendid9=&friendid10="));
  EXPECT_TRUE(shown("popupLoad"));
}

TEST_F(SelectFriendTest, ARefusedRequestKeepsTheSelectionForAnotherTry) {
  openForToothpaste();
  showPage(friends(1, 5), 1);
  // Friend 4 is marked before friend 2, and the request lists them in that order, while marked()
  // reports by place, hence 2 and 4 below.
  tapFriend(4);
  tapFriend(2);
  ASSERT_TRUE(tap("okButton"));
  EXPECT_EQ(lastRequest().body,
            askBody("&friendid1=" + id(4) + "&friendid2=" + id(2) +
                    "&friendid3=&friendid4=&friendid5=&friendid6=&friendid7=&friendid8="
                    "&friendid9=&friendid10="));
  reply("request-tool.php", R"({"status":"false"})");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(shown("popupSelectfriend"));
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(marked(), (std::vector<int>{2, 4}));

  // Unmarking friend 4 closes the gap: friend 2 moves up to friendid1 and friend 5 joins behind
  // it.
  tapFriend(4);
  tapFriend(5);
  tap("plusButton");
  ASSERT_TRUE(tap("okButton"));
  const std::string body = lastRequest().body;
  // The closing ampersand keeps a count such as 20 from matching.
  EXPECT_NE(body.find("&num=2&"), std::string::npos) << body;
  EXPECT_NE(body.find("&friendid1=" + id(2) + "&friendid2=" + id(5) + "&friendid3=&"),
            std::string::npos)
      << body;
  failRequest("request-tool.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(marked(), (std::vector<int>{2, 5}));
}

TEST_F(SelectFriendTest, AnAcceptedRequestClosesAndTheNextOpeningStartsAfresh) {
  openForToothpaste();
  showPage(friends(1, 5), 1);
  tapFriend(1);
  tap("plusButton");
  ASSERT_TRUE(tap("okButton"));
  reply("request-tool.php", R"({"status":"true"})");
  EXPECT_FALSE(shown("popupSelectfriend"));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, "ส่งไปแล้ว");
  ASSERT_TRUE(engine().alerts().press("OK"));
  // The toothpaste's help button goes; the panel beneath takes its buttons back.
  EXPECT_FALSE(visible("helpButton2"));
  EXPECT_TRUE(visible("helpButton1"));
  EXPECT_TRUE(enabled("checkButton"));
  EXPECT_TRUE(enabled("helpButton1"));

  // The same panel now serves row 1. Page, count and marks must have been reset, although the same
  // five friends come back.
  ASSERT_TRUE(tap("helpButton1"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=1");
  EXPECT_EQ(texts("popupSelectfriend").front(), "แปรงสีฟัน");
  EXPECT_EQ(text("askCount"), "x 1");
  showPage(friends(1, 5), 1);
  EXPECT_TRUE(marked().empty());
}

TEST_F(SelectFriendTest, ClosingWithoutSendingForgetsTheCountPageAndMarks) {
  openForToothpaste();
  showPage(friends(1, 15), 2);
  tapFriend(2);
  ASSERT_TRUE(tap("nextButton"));
  showPage(friends(16, 2), 2);
  tap("plusButton");
  // By now the panel is on page 2 with friend 2 marked and the count at 2, so a leftover of the
  // three would show after reopening.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupSelectfriend"));
  EXPECT_TRUE(enabled("helpButton1"));
  EXPECT_EQ(sentCount("request-tool.php"), 0u);

  ASSERT_TRUE(tap("helpButton1"));
  EXPECT_EQ(lastUrl(), std::string(kHost) + "load-all-friend.php?force&fbid=100&page=1");
  EXPECT_EQ(text("askCount"), "x 1");
  showPage(friends(1, 15), 2);
  EXPECT_TRUE(marked().empty());
}

TEST_F(SelectFriendTest, AFailedPageLeavesTheGridAndFreesTheArrows) {
  openForToothpaste();
  showPage(friends(1, 15), 2);
  ASSERT_TRUE(tap("nextButton"));
  // A failed page has no pictures to wait for. The overlay goes, the arrows work again and friend
  // 15 shows that page 1 is still in place.
  failRequest("load-all-friend.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(enabled("nextButton"));
  EXPECT_TRUE(enabled("backButton2"));
  EXPECT_TRUE(shown("friend_" + id(15)));
}

}  // namespace
}  // namespace lumora::testing
