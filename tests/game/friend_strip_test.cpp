/*
 * Runs the friend strip of the run screen against a fake network and a stepped clock, checking the
 * nodes it builds, the requests it sends and the screen it opens. The fixture fills in the player
 * before a strip is built; the tests then answer pending requests by a fragment of their address,
 * tap nodes by id and advance time. The strip is two screen-wide pages, the player's and the
 * friends', so a test moves to the second page before it touches a thumbnail or the invite button.
 * The invite tests reuse this setup to follow the chain from login to dialog to report. Requests
 * outlive a removed strip, which is why some tests answer leftovers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixture.hpp"
#include "screens/run/friend_strip.hpp"
#include "screens/run/friend_thumbnail.hpp"
#include "screens/run/invite_friends.hpp"

namespace lumora {
namespace {

using nlohmann::json;

const std::string kHost = "http://127.0.0.1:8080/";
const std::string kGraph = "http://127.0.0.1:8080/graph/";

// Walks the tree depth first and adds each text before going into later siblings, so the result
// follows child order. The kind check is what makes the static_cast valid.
void collectTexts(const engine::Node& node, std::vector<std::string>& out) {
  if (node.kind() == engine::NodeKind::Text)
    out.push_back(static_cast<const engine::Text&>(node).text());
  if (engine::isContainer(node)) {
    for (const auto& c : static_cast<const engine::Group&>(node).children())
      collectTexts(*c, out);
  }
}

// Tests that compare the whole vector also prove that no other text is present; the others search
// it with std::find.
std::vector<std::string> textsIn(const engine::Node& node) {
  std::vector<std::string> out;
  collectTexts(node, out);
  return out;
}

// Returns the first image with this file name in depth-first order, or null. The pointer refers to
// a node still owned by the tree, so it must not be used once that node is gone.
const engine::Image* imageIn(const engine::Node& node, const std::string& file) {
  if (node.kind() == engine::NodeKind::Image) {
    const auto& image = static_cast<const engine::Image&>(node);
    if (image.file() == file) return &image;
  }
  if (engine::isContainer(node)) {
    for (const auto& c : static_cast<const engine::Group&>(node).children()) {
      if (const engine::Image* hit = imageIn(*c, file)) return hit;
    }
  }
  return nullptr;
}

// Leaves out "send" on purpose, so a test can add it as a boolean, as a string or not at all. The
// nested pairs become a JSON object because each one starts with a string.
json friendEntry(const std::string& id, const std::string& name) {
  return {{"friendid", id}, {"name", name}, {"currentrun", 3}};
}

// Gives the player values that the built strip must show: 12 friends, and 1234.56 kilometres,
// which appear as 1,234. A test that needs other values sets them before it calls build().
class StatusBarTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().fbfirstname = "สมชาย";
    me().friendnum = 12;
    me().kilometer = "1234.56";
  }

  // Builds a strip where the run screen puts it.
  friend_strip::FriendStrip& build() {
    // The returned reference is valid until the strip has been removed and a step has run; tests
    // that build several strips take a new one each time.
    friend_strip::FriendStrip& strip = friend_strip::create(game(), engine().stage().scene());
    strip.setPosition(0, appData().sHeight - 48);
    return strip;
  }
  // Wraps the list in the "thumb" object of the reply. Tests of malformed replies bypass this
  // helper and send their own body.
  void answerThumbs(const json& thumbs) { reply("load-thumb.php", json{{"thumb", thumbs}}.dump()); }
  // The slashes on both sides tie the match to the whole id, so "11" cannot match a request for
  // "111".
  void answerPicture(const std::string& id) { reply("/" + id + "/picture", pngBytes()); }
  void showFriendsPage() {
    // A failed ASSERT in a helper leaves only the helper, and the calling test runs on.
    ASSERT_TRUE(tap("btn_right"));
    // A slide takes 200 ms, so the strip is at rest on the friends page when this returns.
    driver().advance(200);
  }
  const FriendThumbnail* thumbnail(const std::string& friendid) {
    // Gives null both when no node has the id and when the node is of another type.
    return dynamic_cast<const FriendThumbnail*>(find("thumb_" + friendid));
  }
  // Taps a thumbnail and lets the relay screen hand over to the friend view.
  void tapThumbnail(const std::string& friendid) {
    // The tap must land even while thumbnails are locked; a lock shows in the screen that fails to
    // open, not in the result of tap().
    ASSERT_TRUE(tap("thumb_" + friendid));
    step();
    step();
  }
};

// Checks the first page in two stages: what stands there before any reply, and what the player's
// own picture adds once it arrives.
TEST_F(StatusBarTest, BuildsThePlayersPageAndAsksForFriendsAndOwnPicture) {
  friend_strip::FriendStrip& strip = build();
  // Comparing the whole list fixes the order as well: the friend list is requested first, then the
  // own picture.
  EXPECT_EQ(net().urls(), (std::vector<std::string>{kHost + "load-thumb.php?force&obj=100&fbid=100",
                                                    kGraph + "100/picture"}));
  const auto texts = textsIn(strip);
  for (const char* shown : {"สมชาย", "12", "1,234"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  EXPECT_EQ(strip.x, 0);
  EXPECT_FALSE(strip.locked());
  // Enabled does not mean visible: the left arrow and the invite button belong to the page that is
  // still off screen.
  for (const char* id : {"btn_right", "btn_left", "btn_invite"})
    EXPECT_TRUE(enabled(id)) << id;
  // The cast turns the strip into the interface type held by the game, so that two pointers of the
  // same type are compared.
  EXPECT_EQ(game().run.status_bar.get(), static_cast<StatusBarOps*>(&strip));
  // Nothing has been answered yet, so the picture must not be in the tree.
  EXPECT_EQ(imageIn(strip, "fb_ME_100.jpg"), nullptr);

  answerPicture("100");
  const engine::Image* face = imageIn(strip, "fb_ME_100.jpg");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->folder(), engine::Folder::Temporary);
  EXPECT_TRUE(
      std::filesystem::exists(engine().paths().file(engine::Folder::Temporary, "fb_ME_100.jpg")));
  EXPECT_EQ(face->width(), 100);
  ASSERT_TRUE(face->mask.has_value());
  EXPECT_EQ(face->mask->file, "assets/pic-face-mask.png");
  // Inside the frame: same centre.
  const engine::Image* frame = imageIn(strip, "assets/pic-face.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_NEAR(face->worldBounds().centre().x, frame->worldBounds().centre().x, 0.01);
  EXPECT_NEAR(face->worldBounds().centre().y, frame->worldBounds().centre().y, 0.01);
}

// The fraction is cut off, not rounded: 12.99 shows 12. An empty value counts as 0.
TEST_F(StatusBarTest, KilometresShowTheWholePartWithSeparators) {
  struct Case {
    const char* kilometer;
    const char* shown;
  } cases[] = {{"0", "0"}, {"1234567.9", "1,234,567"}, {"12.99", "12"}, {"", "0"}};
  for (const auto& c : cases) {
    me().kilometer = c.kilometer;
    // Moves the friend count away from the fixture's 12, which would otherwise satisfy the search
    // for "12" in the 12.99 case even if the kilometres were wrong.
    me().friendnum = 5;
    friend_strip::FriendStrip& strip = build();
    const auto texts = textsIn(strip);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << c.kilometer;
    strip.remove();
    // Lets the removal take effect before the next case builds its strip.
    step();
  }
}

// The mark needs both a "send" of true, as a boolean or as the string "true", and a picture that
// has arrived. Position comes from the place in the reply alone.
TEST_F(StatusBarTest, ThumbnailsFollowReplyOrderAndOnlyTrueSendBringsTheWaterMark) {
  struct Case {
    const char* id;
    json send;  // null: the field is missing
    bool marked;
  };
  const std::vector<Case> cases = {{"111", true, true},   {"112", "true", true},
                                   {"113", false, false}, {"114", "false", false},
                                   {"115", "", false},    {"116", nullptr, false}};
  json thumbs = json::array();
  for (const auto& c : cases) {
    json entry = friendEntry(c.id, std::string("name") + c.id);
    // A null in the table means the key is left out of the entry, not sent as a JSON null.
    if (!c.send.is_null()) entry["send"] = c.send;
    thumbs.push_back(entry);
  }
  // A friend whose picture fails keeps the placeholder and gets no mark, even with send true.
  json failing = friendEntry("117", "name117");
  failing["send"] = true;
  thumbs.push_back(failing);

  build();
  answerPicture("100");
  answerThumbs(thumbs);
  for (const auto& c : cases)
    EXPECT_TRUE(pending(kGraph + c.id + "/picture")) << c.id;
  failRequest("/117/picture");
  // Pictures arrive last to first, so a layout that followed their arrival would put the
  // thumbnails in the wrong places below.
  for (auto it = cases.rbegin(); it != cases.rend(); ++it)
    answerPicture(it->id);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const FriendThumbnail* t = thumbnail(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    // Thumbnails are 110 apart, starting at 0: the third, "113", stands at 220.
    EXPECT_EQ(t->x, 110.0f * static_cast<float>(i)) << c.id;
    EXPECT_EQ(textsIn(*t), (std::vector<std::string>{std::string("name") + c.id}));
    EXPECT_NE(imageIn(*t, "fb_" + std::string(c.id) + ".jpg"), nullptr) << c.id;
    EXPECT_EQ(imageIn(*t, "assets/sendfriends.png") != nullptr, c.marked) << c.id;
    EXPECT_EQ(t->currentrun(), 3);
  }
  const FriendThumbnail* broken = thumbnail("117");
  ASSERT_NE(broken, nullptr);
  // The failing friend is seventh, index 6, so 6 * 110 = 660; a lost picture does not cost it its
  // place.
  EXPECT_EQ(broken->x, 660);
  EXPECT_NE(imageIn(*broken, "assets/footer-playgame-pic.jpg"), nullptr);
  EXPECT_EQ(imageIn(*broken, "fb_117.jpg"), nullptr);
  EXPECT_EQ(imageIn(*broken, "assets/sendfriends.png"), nullptr);

  const auto* row = dynamic_cast<const engine::ScrollView*>(broken->parent());
  ASSERT_NE(row, nullptr);
  // Seven thumbnails of 110 make 770, which is wider than the 434 on show, so the row can scroll.
  EXPECT_EQ(row->contentWidth, 770);
  EXPECT_EQ(row->width(), 434);
  ASSERT_TRUE(row->mask.has_value());
  EXPECT_EQ(row->mask->file, "assets/circlemask.png");
}

// An empty list, a lost request and two unusable bodies must all end alike: no thumbnails, but
// arrows and locking that still work.
TEST_F(StatusBarTest, NoFriendsLeavesAnEmptyRowAndTheStripWorking) {
  struct Case {
    const char* name;
    std::optional<std::string> body;  // none: transport error
  } cases[] = {{"empty list", R"({"thumb":[]})"},
               {"transport error", std::nullopt},
               {"not JSON", "<html>"},
               {"thumb not a list", R"({"thumb":"x"})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    friend_strip::FriendStrip& strip = build();
    if (c.body) {
      reply("load-thumb.php", *c.body);
    } else {
      failRequest("load-thumb.php");
    }
    EXPECT_EQ(net().pending().size(), 1u);  // only the own picture
    EXPECT_EQ(imageIn(strip, "assets/footer-playgame-pic.jpg"), nullptr);
    showFriendsPage();
    EXPECT_NEAR(strip.x, -appData().sWidth, 0.01);
    // Goes through the game's own pointer to check that locking works without any thumbnail to
    // lock.
    game().run.status_bar->disableButton();
    EXPECT_FALSE(enabled("btn_left"));
    game().run.status_bar->enableButton();
    EXPECT_TRUE(enabled("btn_left"));
    game().run.status_bar->remove();
    step();
    net().clearLog();
    // Answers the picture request left behind by the removed strip. Without this the next case
    // would find two pending requests instead of one.
    answerPicture("100");
  }
}

// The slide is checked halfway and at its end: -160 after 100 ms and -320 after 200 ms.
TEST_F(StatusBarTest, ArrowsSlideOnePageIn200msAlsoOnCancel) {
  friend_strip::FriendStrip& strip = build();
  ASSERT_TRUE(tap("btn_right"));
  driver().advance(100);
  EXPECT_NEAR(strip.x, -160, 0.5);
  driver().advance(100);
  EXPECT_NEAR(strip.x, -320, 0.01);
  const engine::Node* left = find("btn_left");
  ASSERT_NE(left, nullptr);
  // The strip has moved by one page, which brings the left arrow to the left edge of the screen.
  EXPECT_NEAR(left->worldBounds().x, 0, 0.01);

  // A touch cancelled by the system releases the strip's buttons too.
  driver().touch("btn_left", engine::TouchPhase::Began);
  driver().touch("btn_left", engine::TouchPhase::Cancelled);
  driver().advance(200);
  EXPECT_NEAR(strip.x, 0, 0.01);
}

// A press during a slide is dropped, neither queued nor used to turn the strip round. If it
// counted, the cases would end at -2 and 0 screen widths instead of -1.
TEST_F(StatusBarTest, AnArrowPressedWhileTheStripMovesIsIgnored) {
  struct Case {
    const char* name;
    const char* second;  // pressed 100 ms into the first slide
    float endsAt;        // where the strip ends, in screen widths
  } cases[] = {{"right twice", "btn_right", -1}, {"right then left", "btn_left", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    friend_strip::FriendStrip& strip = build();
    ASSERT_TRUE(tap("btn_right"));
    driver().advance(100);
    ASSERT_TRUE(tap(c.second)) << "the arrow is on screen mid-slide";
    // Covers the remaining 100 ms and a further full slide of 200 ms, so a queued second slide
    // would show in the final position.
    driver().advance(400);
    EXPECT_NEAR(strip.x, c.endsAt * appData().sWidth, 0.01);
    // Once the strip rests, the arrow of the page on show works again.
    ASSERT_TRUE(tap("btn_left"));
    driver().advance(200);
    EXPECT_NEAR(strip.x, 0, 0.01);
    strip.remove();
    step();
  }
}

// The lock belongs to the strip and not to the thumbnails present when it was set, so one created
// later must obey it too.
TEST_F(StatusBarTest, LockSetBeforeTheReplyGovernsThumbnailsBuiltAfterwards) {
  friend_strip::FriendStrip& strip = build();
  showFriendsPage();
  game().run.status_bar->disableButton();
  EXPECT_TRUE(strip.locked());
  for (const char* id : {"btn_right", "btn_left", "btn_invite"})
    EXPECT_FALSE(enabled(id)) << id;
  EXPECT_FALSE(tap("btn_invite"));

  json entry = friendEntry("111", "Nok");
  entry["send"] = "true";
  answerThumbs(json::array({entry}));
  tapThumbnail("111");
  // The friend record must stay untouched as well, not just the screen.
  EXPECT_EQ(appData().friend_.fbid, "");
  EXPECT_EQ(currentScreen(), "");

  // The picture has not arrived: the thumbnail opens the friend view all the same.
  game().run.status_bar->enableButton();
  for (const char* id : {"btn_right", "btn_left", "btn_invite"})
    EXPECT_TRUE(enabled(id)) << id;
  tapThumbnail("111");
  EXPECT_EQ(currentScreen(), "viewFriend");
  EXPECT_EQ(appData().friend_.fbid, "111");
  // "send" is handed over in the type it arrived in, here a string; the next test does the same
  // with a boolean.
  EXPECT_EQ(appData().friend_.send, json("true"));
  EXPECT_EQ(lastUrl(), "http://127.0.0.1:8080/load-friend-data.php?force&friendid=111");
}

// The two locks work separately: disablethumb() stops thumbnails and leaves the arrows enabled,
// while disableButton2() does the reverse.
TEST_F(StatusBarTest, ThumbLockAloneAndDisableButton2) {
  build();
  showFriendsPage();
  json entry = friendEntry("222", "Fon");
  entry["send"] = true;
  answerThumbs(json::array({entry}));

  game().run.status_bar->disablethumb();
  EXPECT_TRUE(enabled("btn_left"));
  tapThumbnail("222");
  EXPECT_EQ(currentScreen(), "");
  // Must come before the second half, or the thumbnail would still be locked and the last tap
  // would prove nothing about disableButton2().
  game().run.status_bar->enablethumb();

  // The daily prize's form: the buttons freeze, the thumbnails stay live.
  game().run.status_bar->disableButton2();
  for (const char* id : {"btn_right", "btn_left", "btn_invite"})
    EXPECT_FALSE(enabled(id)) << id;
  tapThumbnail("222");
  EXPECT_EQ(currentScreen(), "viewFriend");
  EXPECT_EQ(appData().friend_.fbid, "222");
  EXPECT_EQ(appData().friend_.send, json(true));  // kept as a boolean
}

// The touch starts on a thumbnail, so the row has to take it over once it moves; otherwise lifting
// the finger would count as a tap. Five thumbnails make 550 against 434 visible, which leaves room
// to scroll.
TEST_F(StatusBarTest, DraggingTheRowScrollsItWithoutOpeningAFriend) {
  build();
  showFriendsPage();
  json thumbs = json::array();
  for (const char* id : {"301", "302", "303", "304", "305"})
    thumbs.push_back(friendEntry(id, "n"));
  answerThumbs(thumbs);
  const auto* row = dynamic_cast<const engine::ScrollView*>(thumbnail("302")->parent());
  ASSERT_NE(row, nullptr);

  const engine::Point start = find("thumb_302")->worldBounds().centre();
  driver().touchAt(start, engine::TouchPhase::Began);
  // Moving the finger 20 to the left increases scrollX.
  driver().touchAt({start.x - 20, start.y}, engine::TouchPhase::Moved);
  driver().touchAt({start.x - 20, start.y}, engine::TouchPhase::Ended);
  step();
  step();
  EXPECT_GT(row->scrollX(), 0);
  EXPECT_EQ(currentScreen(), "");
  EXPECT_EQ(appData().friend_.fbid, "");
}

// "to%5B0%5D" is the encoded form of "to[0]". The request pair itself gives no id, empty pairs and
// empty values are skipped, and a result without a query gives an empty list.
TEST(InvitedIds, TakesTheValuesAfterTheRequestPair) {
  struct Case {
    const char* result;
    std::vector<std::string> ids;
  } cases[] = {
      {"fbconnect://success?request=555&to%5B0%5D=111&to%5B1%5D=222", {"111", "222"}},
      {"x?request=5&&to%5B0%5D=11", {"11"}},
      {"x?request=5&to%5B0%5D=&to%5B1%5D=12", {"12"}},
      {"x?request=5", {}},
      {"fbconnect://success", {}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(invitedIds(c.result), c.ids) << c.result;
}

// Inherits the player and the helpers; the tests registered for the base fixture are not run again
// under this one.
class InviteFlowTest : public StatusBarTest {
 protected:
  static constexpr const char* kLogin =
      "dialog/oauth?client_id=1000000000001"
      "&scope=publish_actions%2Cemail%2Cuser_likes%2Cuser_birthday%2Cuser_photos";
  // The token goes in as it stands, so pass only one that needs no URL encoding, such as "T1".
  static std::string dialogUrl(const std::string& token) {
    return kGraph + "dialog/apprequests?access_token=" + token +
           "&title=Invite+your+friends+to+get+1%2C000+coins%21"
           "&message=Check+this+out+my+friend%2C+I+really+enjoy+playing+it%21";
  }
  void answerDialog(const std::string& result) {
    reply("dialog/apprequests", json{{"result", result}}.dump());
  }
};

// Each round logs in, opens the dialog and sends a report, even when the dialog was cancelled;
// then the id list is empty. The ids keep the dialog's order, so 3, 1, 2 is sent as "3%2C1%2C2",
// unsorted and with encoded commas.
TEST_F(InviteFlowTest, ReportsTheRecipientsEveryTimeTheDialogCloses) {
  struct Case {
    const char* name;
    const char* result;
    const char* requestIds;
  } cases[] = {
      {"two friends", "fbconnect://success?request=555&to%5B0%5D=111&to%5B1%5D=222", "111%2C222"},
      {"three friends", "fbconnect://success?request=9&to%5B0%5D=3&to%5B1%5D=1&to%5B2%5D=2",
       "3%2C1%2C2"},
      {"cancelled", "fbconnect://success", ""},
  };
  build();
  showFriendsPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tap("btn_invite"));
    EXPECT_EQ(lastUrl(), kGraph + kLogin);
    reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
    EXPECT_EQ(lastUrl(), dialogUrl("T1"));
    answerDialog(c.result);
    EXPECT_EQ(lastUrl(), kHost + "add-invite-friend.php?fbid=100&request_ids=" + c.requestIds);
    reply("add-invite-friend.php", R"({"status":"true"})");
  }
  // A successful report must not change the coins on the client.
  EXPECT_EQ(me().coin, 0);
  EXPECT_TRUE(alerts().empty());
}

// The first round supplies token T1. The second login fails, and the dialog must still open with
// T1 and report its recipient.
TEST_F(InviteFlowTest, AFailedLoginStillOpensTheDialogWithTheLastGoodToken) {
  build();
  showFriendsPage();
  ASSERT_TRUE(tap("btn_invite"));
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  // An empty result is still a closed dialog, so the report goes out with no ids.
  answerDialog("");
  EXPECT_EQ(lastUrl(), kHost + "add-invite-friend.php?fbid=100&request_ids=");
  failRequest("add-invite-friend.php");  // ignored

  ASSERT_TRUE(tap("btn_invite"));
  failRequest("dialog/oauth");
  EXPECT_EQ(lastUrl(), dialogUrl("T1"));
  answerDialog("fbconnect://success?request=1&to%5B0%5D=42");
  EXPECT_EQ(lastUrl(), kHost + "add-invite-friend.php?fbid=100&request_ids=42");
  EXPECT_TRUE(alerts().empty());
}

TEST_F(StatusBarTest, RepliesAndPicturesAfterRemoveAreDropped) {
  // Removed before the friends arrive: no thumbnails, no picture downloads.
  friend_strip::FriendStrip& first = build();
  first.remove();
  // A second remove before the step must do no harm. After step() the reference can no longer be
  // used.
  first.remove();
  step();
  EXPECT_EQ(game().run.status_bar.get(), nullptr);
  // The request is still pending although its strip has gone; the reply must not start a download
  // for friend 111.
  answerThumbs(json::array({friendEntry("111", "Nok")}));
  answerPicture("100");
  EXPECT_EQ(sentCount("/111/picture"), 0u);
  EXPECT_EQ(find("btn_right"), nullptr);

  // Removed with pictures and a login in flight: nothing reaches the dead strip.
  build();
  showFriendsPage();
  answerThumbs(json::array({friendEntry("111", "Nok")}));
  ASSERT_TRUE(tap("btn_invite"));
  game().run.status_bar->remove();
  step();
  answerPicture("100");
  answerPicture("111");
  // A login finishing now must not open the invite dialog, because the strip that asked for it has
  // been removed.
  reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
  EXPECT_EQ(sentCount("dialog/apprequests"), 0u);
  EXPECT_EQ(find("thumb_111"), nullptr);
  EXPECT_EQ(game().run.status_bar.get(), nullptr);
}

}  // namespace
}  // namespace lumora
