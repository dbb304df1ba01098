// The royal project card and its quiz, which share one record.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scroll_view.hpp"
#include "quiz_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The share and quiz values are the strings "true" and "false", not booleans; "true" means that
// part is still to be done. The two <br> marks are there for the test that expects them gone from
// the screen.
json projectRecord(const char* share, const char* quiz) {
  return {{"questionid", "72"},
          {"pic", "images/project/07.png"},
          {"detail", "แก้มลิงพักน้ำ<br>ไว้ในบึง"},
          {"link", "https://www.rdpb.go.th/project"},
          {"share", share},
          {"quiz", quiz},
          {"question", "แก้มลิงช่วย<br>เรื่องใด"},
          {"answer1", "น้ำท่วม"},
          {"answer2", "ภัยแล้ง"}};
}

// Drives three layers of one flow: btn_job on the run screen opens the card popupJob, and
// goquizButton on the card opens the quiz popupJob2.
class JobTest : public QuizPanelTest {
 protected:
  void open(const json& record) {
    enterWith(nullptr, record, nullptr);
    ASSERT_TRUE(tap("btn_job"));
    ASSERT_TRUE(shown("popupJob"));
  }
  // Needs the card open with its quiz still to do. Taps the first answer, checks that the request
  // carries the record's question id, then delivers the given reply. Any alert it raises is left
  // up, so a test that goes on tapping calls pressOk first.
  void answer(const char* replyBody) {
    ASSERT_TRUE(tap("goquizButton"));
    ASSERT_TRUE(shown("popupJob2"));
    ASSERT_TRUE(tap("aButton"));
    EXPECT_EQ(lastUrl(),
              std::string(kHost) +
                  "send-quiz.php?force&fbid=100&provinceid=7&quizid=2&questionid=72&answer=1");
    reply("send-quiz.php", replyBody);
  }
  // Three run screen buttons stand for the whole screen; the result is true only when all three
  // are disabled.
  bool beneathFrozen() {
    return !enabled("btn_drink") && !enabled("btn_home") && !enabled("btn_invite");
  }
};

TEST_F(JobTest, TheCardShowsTheProjectAndTheQuizItsQuestionWithoutLineBreakMarks) {
  open(projectRecord("true", "true"));
  const auto card = textsIn("popupJob");
  EXPECT_NE(std::find(card.begin(), card.end(), "โครงการอันเนื่องมาจากพระราชดำริ จังหวัดราชบุรี"),
            card.end());
  // The mark is dropped without a space in its place, so the words on either side of it join.
  EXPECT_NE(std::find(card.begin(), card.end(), "แก้มลิงพักน้ำไว้ในบึง"), card.end());
  EXPECT_TRUE(shown("moreButton"));
  EXPECT_TRUE(shown("shareButton"));
  EXPECT_TRUE(shown("goquizButton"));
  ASSERT_TRUE(tap("goquizButton"));
  EXPECT_FALSE(shown("popupJob"));
  EXPECT_TRUE(beneathFrozen()) << "the run screen stays frozen under the quiz";
  const auto quiz = textsIn("popupJob2");
  for (const char* text :
       {"โครงการอันเนื่องมาจากพระราชดำริ จังหวัดราชบุรี", "แก้มลิงช่วยเรื่องใด", "น้ำท่วม", "ภัยแล้ง"})
    EXPECT_NE(std::find(quiz.begin(), quiz.end(), text), quiz.end()) << text;
}

// A long detail runs past the card's window, which then ends on a whole line of the text it
// cuts, never through the middle of one; the rest scrolls into view.
TEST_F(JobTest, TheCardsWindowEndsOnAWholeLine) {
  json record = projectRecord("true", "true");
  std::string detail;
  // Thirty repeats make the detail taller than the window, which the crossing count at the end
  // relies on.
  for (int i = 0; i < 30; ++i)
    detail += "แก้มลิงเป็นแนวพระราชดำริให้พักน้ำหลากไว้ในบึง ";
  record["detail"] = detail;
  open(record);
  const engine::ScrollView* view = nullptr;
  for (const auto& child : dynamic_cast<engine::Group*>(find("popupJob"))->children()) {
    if (child->kind() == engine::NodeKind::Scroll)
      view = static_cast<const engine::ScrollView*>(child.get());
  }
  ASSERT_NE(view, nullptr);
  // Child bounds are taken in the view's own coordinates and nothing has been scrolled, so the
  // view's height is also the y of its lower edge.
  const float bottom = view->size().height;
  int crossing = 0;
  bool first = true;
  for (const auto& child : view->children()) {
    const auto* text = dynamic_cast<const engine::Text*>(child.get());
    if (!text) continue;
    const engine::Rect b = text->boundsInParent();
    // The first text is the title; its first line has to fit in the window, with 0.01 allowed for
    // rounding.
    if (first) {
      EXPECT_LT(b.y + text->lineHeight(), bottom + 0.01) << "the title shows as it opens";
    }
    first = false;
    // Texts wholly above or wholly below the edge cannot be cut by it, and one that ends exactly
    // on the edge counts as inside.
    if (b.bottom() <= bottom || b.y >= bottom) continue;
    ++crossing;
    // Counts the text's lines above the edge. With a top of 40, a line height of 20 and an edge at
    // 200 that is 8, a whole number; an edge at 210 would give 8.5 and fail.
    const float lines = (bottom - b.y) / text->lineHeight();
    EXPECT_NEAR(lines, std::round(lines), 1e-3) << "a line cut at the card's lower edge";
  }
  // Without this the loop would also pass when no text reached the edge and nothing had been
  // measured.
  EXPECT_EQ(crossing, 1);
}

TEST_F(JobTest, ThePictureIsTheQuestionIdAsAJpgInTheDocuments) {
  open(projectRecord("true", "true"));
  ASSERT_TRUE(pending(std::string(kHost) + "images/project/07.png"));
  reply("images/project/07.png", pngBytes());
  // The stored name comes from questionid 72, not from the 07 in the address, and ends in .jpg
  // although the address says .png and the bytes sent are a PNG.
  EXPECT_TRUE(std::filesystem::exists(engine().paths().file(engine::Folder::Documents, "72.jpg")));
  EXPECT_FALSE(std::filesystem::exists(engine().paths().file(engine::Folder::Documents, "72.png")));
  EXPECT_NE(driver().tree().dump().find(R"("image":"72.jpg")"), std::string::npos)
      << "the picture is drawn once it has come";
}

// Share done, quiz open: answering takes the project button off the run screen at once.
TEST_F(JobTest, WithTheShareDoneAnAnswerRemovesTheProjectButton) {
  open(projectRecord("false", "true"));
  EXPECT_FALSE(shown("shareButton"));
  EXPECT_TRUE(shown("goquizButton"));
  answer(R"({"status":"true","coin":20})");
  EXPECT_EQ(me().coin, 1020);
  EXPECT_EQ(coinText(), "x 1,020");
  EXPECT_EQ(alertMessage(), "ตอบถูก ได้รับเหรียญทอง 20");
  // There is no pressOk before these checks: the quiz, the project button and the freeze go while
  // the alert is still up.
  EXPECT_FALSE(shown("popupJob2"));
  EXPECT_FALSE(shown("btn_job"));
  EXPECT_FALSE(beneathFrozen());
}

// Both open: the button stays after a right answer and goes after the share and closing.
TEST_F(JobTest, WithBothOpenTheButtonGoesOnlyOnceBothAreDone) {
  open(projectRecord("true", "true"));
  answer(R"({"status":"true","coin":20})");
  pressOk();
  EXPECT_TRUE(shown("btn_job"));

  ASSERT_TRUE(tap("btn_job"));
  EXPECT_FALSE(shown("goquizButton")) << "the quiz is used up";
  ASSERT_TRUE(tap("shareButton"));
  EXPECT_EQ(lastUrl(),
            std::string(kHost) + "share-success.php?force&fbid=100&provinceid=7&stype=job");
  EXPECT_FALSE(shown("popupLoad"));
  // The first claim has had no reply yet, so the button takes no tap; the count of one request
  // further down confirms it.
  EXPECT_FALSE(tap("shareButton")) << "a second tap while the claim runs sends nothing";
  reply("share-success.php", R"({"status":"true","coin":50})");
  // 1000 at the start, 20 for the answer and 50 for the share.
  EXPECT_EQ(me().coin, 1070);
  EXPECT_EQ(alertMessage(), "ได้รับเหรียญทอง 50");
  pressOk();
  EXPECT_EQ(sentCount("share-success.php"), 1u);
  EXPECT_FALSE(shown("shareButton"));
  EXPECT_TRUE(shown("popupJob")) << "the card stays open";
  EXPECT_TRUE(beneathFrozen());
  EXPECT_FALSE(tap("btn_drink"));
  EXPECT_EQ(sentCount("drink-water.php"), 0u);

  // Both parts are done by now, but the project button leaves the run screen only when the card
  // closes.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("btn_job"));
  EXPECT_FALSE(beneathFrozen());
}

TEST_F(JobTest, AWrongAnswerUsesTheQuizUpButKeepsTheButtonWhileTheShareWaits) {
  open(projectRecord("true", "true"));
  answer(R"({"status":"false"})");
  EXPECT_EQ(me().coin, 1000);
  EXPECT_EQ(alertMessage(), "ตอบผิด");
  pressOk();
  EXPECT_TRUE(shown("btn_job"));
  ASSERT_TRUE(tap("btn_job"));
  EXPECT_FALSE(shown("goquizButton"));
  EXPECT_TRUE(shown("shareButton"));
}

TEST_F(JobTest, ClosingTheCardOrTheQuizWithoutAnythingDoneKeepsTheButton) {
  open(projectRecord("true", "true"));
  // backButton serves both popups; from the quiz it leads straight to the run screen, not back to
  // the card.
  ASSERT_TRUE(tap("backButton"));
  EXPECT_TRUE(shown("btn_job"));
  EXPECT_FALSE(beneathFrozen());
  ASSERT_TRUE(tap("btn_job"));
  ASSERT_TRUE(tap("goquizButton"));
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupJob2"));
  EXPECT_FALSE(shown("popupJob")) << "the card is not shown again";
  EXPECT_TRUE(shown("btn_job"));
  EXPECT_FALSE(beneathFrozen());
}

TEST_F(JobTest, ARefusedOrFailedShareClaim) {
  // The quiz is used up from the start, so the share alone decides whether the project button
  // stays.
  open(projectRecord("true", "false"));
  ASSERT_TRUE(tap("shareButton"));
  // A failed transfer leaves the claim open for another try, while a reply with status "false"
  // uses the share up without coins or an alert.
  failRequest("share-success.php");
  EXPECT_TRUE(shown("shareButton")) << "a failed transfer changes nothing";
  ASSERT_TRUE(tap("shareButton"));
  reply("share-success.php", R"({"status":"false"})");
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(me().coin, 1000);
  EXPECT_FALSE(shown("shareButton"));
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("btn_job")) << "share and quiz are both done";
}

TEST_F(JobTest, MoreOpensOnlyAWebAddress) {
  open(projectRecord("true", "true"));
  ASSERT_TRUE(tap("moreButton"));
  EXPECT_EQ(engine().browser().opened(),
            std::vector<std::string>{"https://www.rdpb.go.th/project"});
  EXPECT_TRUE(shown("popupJob"));

  json hostile = projectRecord("true", "true");
  hostile["link"] = "javascript:alert(1)";
  go("home");
  open(hostile);
  ASSERT_TRUE(tap("moreButton"));
  // Still the one address from the first tap: the javascript: link was not passed to the browser.
  EXPECT_EQ(engine().browser().opened().size(), 1u);
}

}  // namespace
}  // namespace lumora::testing
