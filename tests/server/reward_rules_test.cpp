/*
 * Checks the reward rules as plain functions on hand-built runs, players and provinces, with no
 * server or database. Check-ins and surprise claims are tables that set a few fields and compare
 * one answer. The quiz and stoptime tests call their rule several times with changed input, so
 * their steps show what each change does.
 */
#include <gtest/gtest.h>

#include "game/blink.hpp"
#include "game/checkin.hpp"
#include "game/claim_kinds.hpp"
#include "game/quizzes.hpp"

namespace lumora::server {
namespace {

// Four provinces are joined by three stretches: stretchKm[i] leads from route[i] to route[i + 1].
// Stretch 1 is thus the 50 km from province 2, with its midpoint at 25.
Zone testZone() {
  Zone z;
  z.route = {1, 2, 3, 4};
  z.stretchKm = {30, 50, 40};
  return z;
}

struct CheckinCase {
  const char* name;
  // An index into the route, while provinceid is a value from it; 3 is the last province, where no
  // stretch begins.
  int stretch;
  double stretchKm;
  bool finished;
  int provinceid;
  bool reached;
};
void PrintTo(const CheckinCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckinReachedTest : public ::testing::TestWithParam<CheckinCase> {};

TEST_P(CheckinReachedTest, ThePlaceIsAtTheMidpointOfItsStretch) {
  const CheckinCase& c = GetParam();
  RunState run;
  run.stretch = c.stretch;
  run.stretchKm = c.stretchKm;
  if (c.finished) run.finishedAtMs = 1;
  EXPECT_EQ(checkinReached(run, testZone(), c.provinceid), c.reached);
}

// A stretch behind the runner counts as reached whatever stretchKm says: PassedStretch stands at 0
// km of stretch 1 and still has province 1. The last province starts no stretch, so it has no
// midpoint even after the finish.
INSTANTIATE_TEST_SUITE_P(
    Places, CheckinReachedTest,
    ::testing::Values(CheckinCase{"BeforeTheMidpoint", 1, 24.9, false, 2, false},
                      CheckinCase{"AtTheMidpoint", 1, 25, false, 2, true},
                      CheckinCase{"PassedStretch", 1, 0, false, 1, true},
                      CheckinCase{"StretchAhead", 1, 49, false, 3, false},
                      CheckinCase{"LastProvinceHasNone", 3, 40, true, 4, false},
                      CheckinCase{"FinishedRunOpensTheLastStretch", 3, 40, true, 3, true},
                      CheckinCase{"ProvinceOffTheRoute", 1, 49, false, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlinkCase {
  const char* name;
  // Rewards claimed so far; the one on offer is the next number. With 2, id 3 is on offer, 2 is
  // used up and 4 was never issued. Zero is not an id even when nothing has been claimed.
  std::int64_t blinkSeq;
  double blinkHours;
  bool running;
  std::int64_t blinkid;
  BlinkClaim claim;
};
void PrintTo(const BlinkCase& c, std::ostream* os) {
  *os << c.name;
}

class BlinkClaimTest : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkClaimTest, OnlyTheRewardOnOfferPaysOnceDue) {
  const BlinkCase& c = GetParam();
  Player p;
  p.blinkSeq = c.blinkSeq;
  p.run.blinkHours = c.blinkHours;
  // NotRunning keeps a fresh Player's fields, so a full six hours alone do not pay.
  if (c.running) {
    p.zoneid = 1;
    p.runStartedAt = 0;
  }
  EXPECT_EQ(claimBlink(p, c.blinkid, Settings{}), c.claim);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, BlinkClaimTest,
    ::testing::Values(BlinkCase{"DueOnOffer", 2, 6, true, 3, BlinkClaim::Granted},
                      BlinkCase{"NotDueYet", 2, 5.9, true, 3, BlinkClaim::Refused},
                      BlinkCase{"ClaimedBefore", 2, 6, true, 2, BlinkClaim::Refused},
                      BlinkCase{"NotRunning", 2, 6, false, 3, BlinkClaim::Refused},
                      BlinkCase{"BeyondTheOffer", 2, 6, true, 4, BlinkClaim::NeverIssued},
                      BlinkCase{"Zero", 0, 6, true, 0, BlinkClaim::NeverIssued}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlinkRules, StoptimeCountsRealSecondsAtTheTimeScale) {
  Settings s;
  s.time_scale = 60;
  RunState run;
  // The reward is due at six game hours; 3600 game seconds at a scale of 60 are 60 real ones. Past
  // six hours the answer stays at 0 and does not go negative.
  run.blinkHours = 5;  // one game hour left: a real minute
  EXPECT_EQ(blinkStoptime(run, s), 60);
  run.blinkHours = 6.5;
  EXPECT_EQ(blinkStoptime(run, s), 0);
}

TEST(QuizRules, EachRewardOfAProvinceIsOfferedUntilClaimed) {
  Province full;
  full.id = 2;
  full.slogan = TwoAnswerQuiz{};
  full.royal = RoyalProject{};
  full.knowledge = "k2";
  QuizOffer offer = quizOffer(full, {});
  EXPECT_TRUE(offer.slogan && offer.jobShare && offer.jobQuiz && offer.knowledge);
  // A check-in claim closes none of the offers; the two share claims each close their own.
  offer = quizOffer(full, {claim::jobShare, claim::knowledgeShare, claim::checkin});
  EXPECT_TRUE(offer.slogan);
  EXPECT_FALSE(offer.jobShare);
  EXPECT_TRUE(offer.royalCard());  // its quiz is still open
  EXPECT_FALSE(offer.knowledge);
  // The royal card goes only when both its share and its quiz are claimed.
  EXPECT_FALSE(quizOffer(full, {claim::jobShare, claim::jobQuiz}).royalCard());

  Province bare;  // no slogan, royal project or knowledge card
  offer = quizOffer(bare, {});
  EXPECT_FALSE(offer.slogan || offer.royalCard() || offer.knowledge);
  // The province number followed by the question number, as text.
  EXPECT_EQ(questionId(2, 3), "23");
}

}  // namespace
}  // namespace lumora::server
