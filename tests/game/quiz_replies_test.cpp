// The quiz panels' pure pieces: their replies and their texts.
#include <gtest/gtest.h>

#include "panels/run/quiz_text.hpp"
#include "panels/run/reward_reply.hpp"

namespace lumora::panel {
namespace {

using nlohmann::json;

// A grant must carry a readable number: 20 and "50" both count, while a missing coin or "many"
// makes the whole reply undecodable. A refusal always decodes, and with 0 coins even if the reply
// names 50.
TEST(QuizReplies, ARewardIsReadOnlyWithItsCoins) {
  struct Case {
    const char* reply;
    bool decoded;
    bool granted;
    long coin;
  } cases[] = {
      {R"({"status":"true","coin":20})", true, true, 20},
      {R"({"status":"true","coin":"50"})", true, true, 50},
      {R"({"status":"false"})", true, false, 0},
      {R"({"status":"false","coin":50})", true, false, 0},
      {R"({})", true, false, 0},
      {R"({"status":"true"})", false, false, 0},
      {R"({"status":"true","coin":"many"})", false, false, 0},
  };
  for (const auto& c : cases) {
    const auto reward = decodeReward(json::parse(c.reply));
    ASSERT_EQ(reward.has_value(), c.decoded) << c.reply;
    // An undecoded reply holds no value, so nothing below may be read from it.
    if (!reward) continue;
    EXPECT_EQ(reward->granted, c.granted) << c.reply;
    EXPECT_EQ(reward->coin, c.coin) << c.reply;
  }
}

// The token must be exactly Y, in upper case: "YES|1" and "y|1" fail. Empty tokens before it are
// skipped, so "|Y|3" passes, and a blank ends it as well, as in "Y 12".
TEST(QuizReplies, AShareIsRecordedWhenTheFirstTokenIsY) {
  struct Case {
    const char* body;
    bool recorded;
  } cases[] = {{"Y|x", true},  {"Y|", true},     {"Y", true},  {"|Y|3", true},
               {"Y 12", true}, {"", false},      {"N", false}, {"N|Y", false},
               {"y|1", false}, {"YES|1", false}, {"|", false}};
  for (const auto& c : cases)
    EXPECT_EQ(decodeShareRecorded(c.body), c.recorded) << '"' << c.body << '"';
}

TEST(QuizText, EveryLineBreakMarkIsTakenOut) {
  EXPECT_EQ(withoutBreaks("ป้อม<br>ปราการ"), "ป้อมปราการ");
  EXPECT_EQ(withoutBreaks("<br>a<br><br>b<br>"), "ab");
  // Only the complete mark is removed; an unclosed one stays as text.
  EXPECT_EQ(withoutBreaks("a<br b"), "a<br b");
  EXPECT_EQ(recordText(nullptr, &Quiz::question), "");
  EXPECT_EQ(recordText(std::make_shared<Quiz>(Quiz{.question = "ก<br>ข"}), &Quiz::question), "กข");
}

}  // namespace
}  // namespace lumora::panel
