// The province slogan quiz as a player meets it on the run screen.
#include <algorithm>

#include "quiz_fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The question and the first answer carry a line break mark and the second answer has none, so one
// record covers both kinds of text.
json sloganRecord() {
  return {{"questionid", "71"},
          {"question", "คนสวยโพธาราม คนงาม<br>บ้านโป่ง เมือง......"},
          {"answer1", "โอ่ง<br>มังกร"},
          {"answer2", "ผ้าไหม"}};
}

class SloganTest : public QuizPanelTest {
 protected:
  // A failed ASSERT here ends this helper, not the calling test, so a quiz that does not open also
  // shows up in the test's later checks.
  void open() {
    enterWith(sloganRecord(), nullptr, nullptr);
    ASSERT_TRUE(tap("btn_slogan"));
    ASSERT_TRUE(shown("popupSlogan"));
  }
  // n counts from 1: aButton sends answer=1 and bButton answer=2. Province, quiz and question are
  // fixed to match sloganRecord().
  static std::string answerUrl(int n) {
    return std::string(kHost) +
           "send-quiz.php?force&fbid=100&provinceid=7&quizid=1&questionid=71&answer=" +
           std::to_string(n);
  }
};

TEST_F(SloganTest, ShowsTheProvinceTheQuestionAndTheAnswersWithoutLineBreakMarks) {
  open();
  std::vector<std::string> texts{"คำขวัญจังหวัดราชบุรี", "คำที่หายไปคือคำว่าอะไร?",
                                 "คนสวยโพธาราม คนงามบ้านโป่ง เมือง......", "โอ่งมังกร", "ผ้าไหม"};
  // Both sides are compared in sorted order, so drawing order does not matter, but a missing,
  // extra or repeated text fails.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(textsIn("popupSlogan"), texts);
  for (const char* id : {"btn_drink", "btn_slogan", "btn_home", "btn_invite"})
    EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(SloganTest, ARightAnswerGrantsItsCoinsAndTheQuizLeavesTheRunScreen) {
  open();
  ASSERT_TRUE(tap("aButton"));
  EXPECT_EQ(lastUrl(), answerUrl(1));
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(tap("bButton")) << "the overlay takes a second answer";
  reply("send-quiz.php", R"({"status":"true","coin":20})");

  EXPECT_FALSE(shown("popupLoad"));
  // The 20 coins of the reply are added to the 1000 the player starts with, and the counter shows
  // the sum with a separator.
  EXPECT_EQ(me().coin, 1020);
  EXPECT_EQ(coinText(), "x 1,020");
  EXPECT_EQ(alertMessage(), "ตอบถูก ได้รับเหรียญทอง 20");
  EXPECT_FALSE(shown("popupSlogan"));
  EXPECT_FALSE(shown("btn_slogan"));
  EXPECT_EQ(sentCount("send-quiz.php"), 1u);
  // The buttons are checked once the alert is dismissed. btn_slogan is left out because the
  // answered quiz has taken it away.
  pressOk();
  for (const char* id : {"btn_drink", "btn_home", "btn_invite"})
    EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(SloganTest, AWrongAnswerClosesTheQuizWithoutCoins) {
  open();
  ASSERT_TRUE(tap("bButton"));
  EXPECT_EQ(lastUrl(), answerUrl(2));
  reply("send-quiz.php", R"({"status":"false"})");
  EXPECT_EQ(me().coin, 1000);
  EXPECT_EQ(alertMessage(), "ตอบผิด");
  EXPECT_FALSE(shown("popupSlogan"));
  EXPECT_FALSE(shown("btn_slogan"));
}

TEST_F(SloganTest, ClosingWithoutAnsweringKeepsTheSloganButton) {
  open();
  ASSERT_TRUE(tap("backButton"));
  EXPECT_FALSE(shown("popupSlogan"));
  EXPECT_TRUE(shown("btn_slogan"));
  EXPECT_TRUE(enabled("btn_slogan"));
  EXPECT_EQ(sentCount("send-quiz.php"), 0u);
  ASSERT_TRUE(tap("btn_slogan"));
  EXPECT_TRUE(shown("popupSlogan"));
}

// A failed transfer, or a "true" that names no coins, leaves the quiz open to answer again.
TEST_F(SloganTest, AnAnswerThatGetsNoUsableReplyCanBeGivenAgain) {
  open();
  ASSERT_TRUE(tap("aButton"));
  // The overlay must go when the transfer fails, or it would swallow the second tap on aButton.
  failRequest("send-quiz.php");
  EXPECT_FALSE(shown("popupLoad"));
  ASSERT_TRUE(tap("aButton"));
  reply("send-quiz.php", R"({"status":"true"})");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(shown("popupSlogan"));
  EXPECT_TRUE(shown("btn_slogan"));
  EXPECT_EQ(me().coin, 1000);
  EXPECT_TRUE(alerts().empty());
  ASSERT_TRUE(tap("aButton"));
  // The three sends are the failed one, the one answered without coins and the one just tapped,
  // which stays unanswered.
  EXPECT_EQ(sentCount("send-quiz.php"), 3u);
}

TEST_F(SloganTest, TheAnswersWaitForTheRecord) {
  // Enters the run screen step by step instead of through open(), so the test decides when each
  // reply arrives. The provinceid 7 here is the one answerUrl() expects.
  go("playGame");
  reply("load-my-data.php", json{{"chaid", "3"},
                                 {"kilometer", "1.0"},
                                 {"friendnum", 0},
                                 {"speed", 10},
                                 {"water", 50},
                                 {"zoneid", "1"},
                                 {"provinceid", 7},
                                 {"coin", 0}}
                                .dump());
  reply("check-quiz.php", R"({"status":"true","quiz1":"true","quiz2":"false","quiz3":"false"})");
  // Opened before load-quiz.php answers: nothing to answer yet.
  ASSERT_TRUE(tap("btn_slogan"));
  EXPECT_FALSE(tap("aButton"));
  // The record reaches a quiz that is already open: the same button goes from dead to live without
  // reopening it.
  reply("load-quiz.php", json{{"status", "true"}, {"quiz1", sloganRecord()}}.dump());
  EXPECT_TRUE(tap("aButton"));
  EXPECT_EQ(lastUrl(), answerUrl(1));
}

}  // namespace
}  // namespace lumora::testing
