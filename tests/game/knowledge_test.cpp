// The knowledge card and its share to Facebook.
#include <algorithm>
#include <map>

#include "app/helpers.hpp"
#include "quiz_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// Sign-in and feed dialog requests both go below this local base, and the tests answer them with
// reply().
const std::string kGraph = "http://127.0.0.1:8080/graph/";

// The title has no space before its line break mark and the detail has one. With the mark simply
// removed, the title closes up and the detail keeps a single space, as the expected texts below
// show.
json cardRecord() {
  return {{"questionid", "73"},
          {"title", "ควรเปลี่ยนแปรง<br>สีฟันเมื่อใด"},
          {"detail", "ทุก 3 เดือน <br>หรือเมื่อขนแปรงบาน"}};
}

// A share runs in four requests, each sent only after the one before it was answered: sign-in,
// feed dialog, share.php to record the post, share-success.php for the coins. The tests stop or
// spoil the chain at different points and look at what is left of the card.
class KnowledgeTest : public QuizPanelTest {
 protected:
  void open() {
    // The card goes in the third place of enterWith(), with no other card on offer.
    enterWith(nullptr, nullptr, cardRecord());
    ASSERT_TRUE(tap("btn_knowledge"));
    ASSERT_TRUE(shown("popupKnowledge"));
  }
  // Taps share and signs in; the feed dialog is then on its way.
  void shareAndSignIn() {
    ASSERT_TRUE(tap("shareButton"));
    ASSERT_TRUE(pending(kGraph + "dialog/oauth?client_id=1000000000001"));
    reply("dialog/oauth", R"({"access_token":"T1","user_id":"100"})");
    // The token from the sign-in reply has to come back in the dialog's address.
    ASSERT_TRUE(pending(kGraph + "dialog/feed?access_token=T1"));
  }
  // The dialog reports its end as a JSON object whose result is the address it finished on.
  void closeDialog(const std::string& result) {
    reply("dialog/feed", json{{"result", result}}.dump());
  }
  // The request that records the post. Unlike the reward request it names the question and has no
  // force flag.
  static std::string shareUrl() {
    return std::string(kHost) + "share.php?fbid=100&provinceid=7&questionid=73&stype=knowledge";
  }
};

TEST_F(KnowledgeTest, TheCardShowsTheQuestionAndItsAnswerWithoutLineBreakMarks) {
  open();
  std::vector<std::string> texts{"คุณรู้หรือไม่?", "ควรเปลี่ยนแปรงสีฟันเมื่อใด", "คำตอบ",
                                 "ทุก 3 เดือน หรือเมื่อขนแปรงบาน"};
  // Sorted because the whole list is compared: the order on the card does not matter, but one text
  // too many or too few fails.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(textsIn("popupKnowledge"), texts);
}

TEST_F(KnowledgeTest, TheFeedDialogNamesThePlayerTheQuestionAndTheAnswer) {
  open();
  shareAndSignIn();
  // Read while the dialog is still unanswered, as the request is looked up among those on their
  // way.
  const std::string url = net().find("dialog/feed")->request.url;
  const std::string query = url.substr(url.find('?') + 1);
  std::map<std::string, std::string> fields;
  // The query is cut at each & and at the first = before anything is decoded, so that an encoded &
  // or = inside a value cannot split a field.
  for (const auto& pair : split(query, "&")) {
    const auto eq = pair.find('=');
    fields[pair.substr(0, eq)] = url_decode(pair.substr(eq + 1));
  }
  EXPECT_EQ(fields["name"], "Lumora III");
  EXPECT_EQ(fields["caption"],
            "คุณ สมชาย นักวิ่งออนไลน์จากกิจกรรม “Lumoraออนไลน์ ปี 3” ได้แบ่งปันสาระน่ารู้ให้แก่เพื่อนๆ "
            "คำถาม:ควรเปลี่ยนแปรงสีฟันเมื่อใด");
  EXPECT_EQ(fields["description"], "คำตอบ:ทุก 3 เดือน หรือเมื่อขนแปรงบาน");
  const std::string page = appData().settings.appPageUrl;
  EXPECT_EQ(fields["link"], page);
  EXPECT_EQ(fields["picture"], appData().settings.publicSite + "images/share/share-wall-2.jpg");
  // Compared as parsed JSON, so spacing and the order of the keys make no difference.
  EXPECT_EQ(json::parse(fields["actions"]),
            json::parse(R"([{"name":"ร่วมLumora","link":")" + page + R"("}])"));
}

TEST_F(KnowledgeTest, APublishedPostIsRecordedThenRewardedAndTheCardGoes) {
  open();
  shareAndSignIn();
  closeDialog("fbconnect://success?post_id=100_5");
  // A post_id in the result is what sets off the recording request.
  EXPECT_EQ(lastUrl(), shareUrl());
  EXPECT_TRUE(shown("popupLoad"));
  reply("share.php", "Y|12");
  EXPECT_EQ(lastUrl(),
            std::string(kHost) + "share-success.php?force&fbid=100&provinceid=7&stype=knowledge");
  EXPECT_TRUE(shown("popupLoad")) << "the overlay stays until the reward is answered";
  reply("share-success.php", R"({"status":"true","coin":50})");

  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(me().coin, 1050);
  EXPECT_EQ(coinText(), "x 1,050");
  EXPECT_EQ(alertMessage(), "แชร์เรียบร้อยแล้ว ได้รับเหรียญทอง 50");
  EXPECT_FALSE(shown("popupKnowledge"));
  EXPECT_FALSE(shown("btn_knowledge"));
  pressOk();
  // The buttons beneath are usable again once the card is gone and the alert confirmed.
  EXPECT_TRUE(enabled("btn_drink"));
}

// Only a first token "Y" records the share; anything else leaves the card open to share again.
TEST_F(KnowledgeTest, AShareThatWasNotRecordedGrantsNothing) {
  open();
  // "N|Y" has its Y in the second place, which does not count. The card stays open through all
  // rounds, and each share signs in anew.
  for (const char* body : {"", "N", "N|Y"}) {
    SCOPED_TRACE(body);
    shareAndSignIn();
    closeDialog("fbconnect://success?post_id=100_5");
    reply("share.php", body);
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_TRUE(shown("popupKnowledge"));
  }
  shareAndSignIn();
  closeDialog("fbconnect://success?post_id=100_6");
  // A lost transfer ends like a refusal. The count below covers this round and the three before
  // it.
  failRequest("share.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(sentCount("share-success.php"), 0u);
  EXPECT_EQ(me().coin, 1000);
}

TEST_F(KnowledgeTest, ADialogClosedWithoutPostingDoesNothing) {
  open();
  // Reaching the success address is not enough: without a post_id nothing was posted, so nothing
  // is recorded.
  for (const char* result : {"", "fbconnect://success", "fbconnect://success?error_code=4201"}) {
    SCOPED_TRACE(result);
    shareAndSignIn();
    closeDialog(result);
    EXPECT_EQ(sentCount("share.php"), 0u);
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_TRUE(shown("popupKnowledge"));
  }
}

TEST_F(KnowledgeTest, AFailedSignInStillOffersTheDialog) {
  open();
  ASSERT_TRUE(tap("shareButton"));
  failRequest("dialog/oauth");
  // Only the path is checked, since the failed sign-in gave no token to look for.
  EXPECT_TRUE(pending("dialog/feed"));
}

// The post was made and recorded, so the share is spent even though the coins are refused. With no
// alert to confirm, the buttons beneath come back at once.
TEST_F(KnowledgeTest, ARefusedRewardShowsNoAlertButStillClosesTheCard) {
  open();
  shareAndSignIn();
  closeDialog("fbconnect://success?post_id=100_5");
  reply("share.php", "Y|12");
  reply("share-success.php", R"({"status":"false"})");
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(me().coin, 1000);
  EXPECT_FALSE(shown("popupKnowledge"));
  EXPECT_FALSE(shown("btn_knowledge"));
  EXPECT_TRUE(enabled("btn_drink"));
}

TEST_F(KnowledgeTest, ClosingWithoutSharingKeepsTheKnowledgeButton) {
  open();
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupKnowledge"));
  EXPECT_TRUE(shown("btn_knowledge"));
  // Visible and enabled are checked apart, because a button that stayed frozen would still be
  // shown.
  EXPECT_TRUE(enabled("btn_knowledge"));
}

}  // namespace
}  // namespace lumora::testing
