/*
 * Checks the quiz and share reward rules by calling them directly with settings and flags, without
 * a server or storage. Two tables of cases pair the inputs with the expected grant, and the coins
 * are derived from that grant and the settings. A last test covers how question ids, share kinds
 * and answerable quizzes are looked up.
 */
#include <gtest/gtest.h>

#include "game/quizzes.hpp"

namespace lumora::server {
namespace {

struct AnswerCase {
  const char* name;
  int answer;
  bool used;
  bool granted;
};
// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class QuizAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QuizAnswerTest, OnlyAFirstRightAnswerEarns) {
  Settings settings;
  // Set explicitly, so the expected 20 shows that the amount is read from the settings.
  settings.quiz_coins = 20;
  // The last value is the right answer, so answer 2 earns and answer 1 does not.
  const TwoAnswerQuiz quiz{"คำขวัญ ......", "ก", "ข", 2};
  const Reward r = quizReward(quiz, GetParam().answer, GetParam().used, settings);
  EXPECT_EQ(r.granted, GetParam().granted);
  EXPECT_EQ(r.coin, GetParam().granted ? 20 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuizAnswerTest,
                         ::testing::Values(AnswerCase{"Right", 2, false, true},
                                           AnswerCase{"Wrong", 1, false, false},
                                           AnswerCase{"RightButUsed", 2, true, false},
                                           AnswerCase{"WrongAndUsed", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* name;
  ShareKind kind;
  bool claimed;
  bool shared;
  bool granted;
};
void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << c.name;
}

class ShareRewardTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareRewardTest, OncePerKindAndTheKnowledgeCardOnlyAfterASharedPost) {
  Settings settings;
  const ShareCase& c = GetParam();
  const Reward r = shareReward(c.kind, c.claimed, c.shared, settings);
  EXPECT_EQ(r.granted, c.granted);
  EXPECT_EQ(r.coin, c.granted ? settings.share_coins : 0);
}

// The flags after the kind are claimed, shared and granted. The royal card pays without a recorded
// share, the knowledge card does not, and a claimed reward is refused for both.
INSTANTIATE_TEST_SUITE_P(
    Shares, ShareRewardTest,
    ::testing::Values(ShareCase{"RoyalCardWithoutAPost", ShareKind::Job, false, false, true},
                      ShareCase{"RoyalCardClaimed", ShareKind::Job, true, false, false},
                      ShareCase{"KnowledgeShared", ShareKind::Knowledge, false, true, true},
                      ShareCase{"KnowledgeNotShared", ShareKind::Knowledge, false, false, false},
                      ShareCase{"KnowledgeClaimed", ShareKind::Knowledge, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuizRules, QuestionsAndKindsAreNamedAsTheAppNamesThem) {
  EXPECT_EQ(questionId(2, 2), "22");
  EXPECT_EQ(questionId(77, 3), "773");
  EXPECT_EQ(shareKind("job"), ShareKind::Job);
  EXPECT_EQ(shareKind("knowledge"), ShareKind::Knowledge);
  // Kinds are matched by exact case; an unknown one gives no value rather than a default.
  EXPECT_EQ(shareKind("Job"), std::nullopt);

  Province p;
  p.slogan = TwoAnswerQuiz{"......", "ก", "ข", 1};
  // The result points at the quiz inside the province itself, not at a copy, so it is valid only
  // while the province lives.
  EXPECT_EQ(answerableQuiz(p, 1), &*p.slogan);
  EXPECT_EQ(answerableQuiz(p, 2), nullptr) << "no royal project here";
  EXPECT_EQ(answerableQuiz(p, 3), nullptr) << "the knowledge card has no answer";
}

}  // namespace
}  // namespace lumora::server
