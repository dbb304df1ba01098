/*
 * Plays the quizzes and card shares of the provinces the player has passed and follows what is
 * paid, what stays on offer and what is refused. Answers go to one endpoint and share rewards to
 * another, and a knowledge reward also needs a share recorded beforehand. The check endpoint then
 * tells whether a quiz is still open, and the coins are read back through the member check. Totals
 * count up from the player's 1500 in steps of 50.
 */
#include <atomic>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// The demo player runs in province 4 and has passed 1 to 3. Province 2 offers all three
// quizzes: its slogan's and its royal project's right answers are both 2; province 1's slogan
// takes answer 1. Province 4 has no royal project.
class QuizEndpointsTest : public ServerTest {
 protected:
  // The question id is the province followed by the quiz number, so province 2 and quiz 1 make
  // "21".
  nlohmann::json answer(int province, int quizid, int answer) {
    const std::string p = std::to_string(province);
    return call("send-quiz.php", player,
                "&provinceid=" + p + "&quizid=" + std::to_string(quizid) + "&questionid=" + p +
                    std::to_string(quizid) + "&answer=" + std::to_string(answer));
  }
  nlohmann::json reward(int province, const std::string& stype) {
    return call("share-success.php", player,
                "&provinceid=" + std::to_string(province) + "&stype=" + stype);
  }
  // Returns the raw reply because this endpoint answers in plain text, not JSON.
  Reply share(const std::string& rest) {
    return get("/share.php?fbid=" + std::string(player) + rest, login(player));
  }
  nlohmann::json offered(int province) {
    return call("check-quiz.php", player, "&provinceid=" + std::to_string(province));
  }
  std::int64_t coins() { return call("check-member.php", player)["coin"].get<std::int64_t>(); }
};

TEST_F(QuizEndpointsTest, ARightAnswerPaysOnceAndAWrongOneUsesTheQuizUpForNothing) {
  auto r = answer(2, 1, 2);
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["coin"], 50);
  // 1500 + 50; the repeat and the wrong answer that follow must not change it.
  EXPECT_EQ(coins(), 1550);
  EXPECT_EQ(answer(2, 1, 2)["status"], "false");
  EXPECT_EQ(offered(2)["quiz1"], "false");

  EXPECT_EQ(answer(1, 1, 2)["status"], "false");
  EXPECT_EQ(offered(1)["quiz1"], "false");
  EXPECT_EQ(answer(1, 1, 1)["status"], "false") << "the wrong answer used it up";
  EXPECT_EQ(coins(), 1550);
}

TEST_F(QuizEndpointsTest, TheRoyalCardsQuizAndShareAreEachPaidOnce) {
  EXPECT_EQ(answer(2, 2, 2)["coin"], 50);
  // Quiz 2 has two paid parts, the answer and the share of the card, and it stays on offer until
  // both are taken.
  EXPECT_EQ(offered(2)["quiz2"], "true") << "the share is still to claim";
  auto r = reward(2, "job");
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["coin"], 50);
  EXPECT_EQ(reward(2, "job")["status"], "false");
  EXPECT_EQ(offered(2)["quiz2"], "false");
  EXPECT_EQ(coins(), 1600);
}

TEST_F(QuizEndpointsTest, TheKnowledgeRewardWaitsForARecordedShare) {
  // Claiming too early is refused but does not use the reward up: the same claim pays 50 below,
  // after the share.
  EXPECT_EQ(reward(2, "knowledge")["status"], "false");
  const Reply first = share("&provinceid=2&questionid=23&stype=knowledge");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.contentType.rfind("text/plain", 0), 0u) << first.contentType;
  ASSERT_EQ(first.body.rfind("Y|", 0), 0u) << first.body;
  // What follows "Y|" is the id of the recorded share, and it must be a positive number.
  EXPECT_GT(std::stoll(first.body.substr(2)), 0);
  EXPECT_EQ(share("&provinceid=2&questionid=23&stype=knowledge").body, first.body)
      << "sharing again keeps the first share";

  EXPECT_EQ(reward(2, "knowledge")["coin"], 50);
  EXPECT_EQ(reward(2, "knowledge")["status"], "false");
  EXPECT_EQ(offered(2)["quiz3"], "false");
  EXPECT_EQ(coins(), 1550);
  // A share of another province does not count for this one.
  EXPECT_EQ(reward(3, "knowledge")["status"], "false");
}

TEST_F(QuizEndpointsTest, RequestsThatNameWhatTheProvinceLacksAreBadInput) {
  const std::string me = "?force&fbid=" + std::string(player);
  const std::string token = login(player);
  // The targets cover a question id of another quiz, a province without a royal project, one the
  // player has not reached, an answer outside 1 and 2, and share types that do not fit the
  // endpoint or the question.
  for (const std::string& target : {
           "/send-quiz.php" + me + "&provinceid=2&quizid=1&questionid=22&answer=1",  // wrong id
           "/send-quiz.php" + me + "&provinceid=4&quizid=2&questionid=42&answer=1",  // no project
           "/send-quiz.php" + me + "&provinceid=9&quizid=1&questionid=91&answer=1",  // ahead
           "/send-quiz.php" + me + "&provinceid=2&quizid=1&questionid=21&answer=3",
           "/share-success.php" + me + "&provinceid=4&stype=job",
           "/share-success.php" + me + "&provinceid=2&stype=slogan",
           "/share.php?fbid=" + std::string(player) + "&provinceid=2&questionid=22&stype=job",
           "/share.php?fbid=" + std::string(player) + "&provinceid=2&questionid=21&stype=knowledge",
       }) {
    EXPECT_EQ(get(target, token).status, 400) << target;
  }
  EXPECT_EQ(coins(), 1500);
  // The quiz is still open: the refused answers to it did not count as wrong answers, which would
  // have used it up.
  EXPECT_EQ(offered(2)["quiz1"], "true");
}

TEST_F(QuizEndpointsTest, ConcurrentRightAnswersPayOnce) {
  // One sign-in before the threads start; each request then carries the same token.
  const std::string token = login(player);
  std::vector<std::thread> threads;
  std::atomic<int> paid{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      const Reply r = httpGet(port(),
                              "/send-quiz.php?force&fbid=" + std::string(player) +
                                  "&provinceid=2&quizid=1&questionid=21&answer=2",
                              token);
      if (r.json()["status"] == "true") ++paid;
    });
  }
  for (auto& t : threads)
    t.join();
  // All eight answers are right, so the seven refusals come from the quiz being used up by the
  // first.
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(coins(), 1550);
}

}  // namespace
}  // namespace lumora::server::testing
