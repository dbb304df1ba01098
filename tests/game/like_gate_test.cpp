/*
 * Checks the gate that holds a player on the title until the sponsor page is liked. OK starts a
 * fresh login, whose token is used to ask for the like status; exactly one entry in the reply
 * leads on to the member check. Any other count, or a failure on the way, leaves the gate open
 * with the overlay hidden. The request log is emptied once the gate is up, so the tests can count
 * requests by position: login, like status, member check.
 */
#include <gtest/gtest.h>

#include "title_fixture.hpp"

namespace lumora::testing {
namespace {

using Texts = std::vector<std::string>;

// Signed in as a player who has not liked the sponsor page: the gate is open.
class LikeGate : public TitleFixture {
 protected:
  void SetUp() override {
    start();
    signIn("startButton", 0);
    ASSERT_TRUE(panelShown("popupLike"));
    net().clearLog();
  }
  // Presses OK and answers the fresh login; the like status is then asked.
  void pressOk() {
    ASSERT_TRUE(tap("okButton"));
    EXPECT_TRUE(panelShown("popupLoad"));
    ASSERT_EQ(net().log().size(), 1u);
    EXPECT_EQ(net().log()[0].url, kLogin);
    answerLogin("T2");
    ASSERT_EQ(net().log().size(), 2u);
    EXPECT_EQ(net().log()[1].url, std::string(kGraph) + "me/likes/1000000000002?access_token=T2");
  }
};

TEST_F(LikeGate, OneEntryGoesOnToTheMemberCheck) {
  pressOk();
  reply(kLikesPath, likes(1));
  EXPECT_FALSE(panelShown("popupLike"));
  EXPECT_TRUE(panelShown("popupLoad"));
  EXPECT_TRUE(titleButtonsDisabled());
  ASSERT_EQ(net().log().size(), 3u);
  EXPECT_EQ(net().log()[2].url, std::string(kHost) + "check-member.php?force&fbid=100001");
  answerMember(member());
  EXPECT_EQ(currentScreen(), "playGame");
}

TEST_F(LikeGate, AnythingElseAsksForTheLikeAndKeepsTheGateOpen) {
  // None and two are both refused: the rule is exactly one entry, not at least one.
  for (const int entries : {0, 2}) {
    SCOPED_TRACE(entries);
    // pressOk() expects its login to be the first entry in the log, so each round starts with an
    // empty one.
    net().clearLog();
    pressOk();
    reply(kLikesPath, likes(entries));
    EXPECT_EQ(titleAlerts(), Texts{"กด Like ก่อนนะ"});
    ASSERT_TRUE(engine().alerts().press("OK"));
    EXPECT_TRUE(panelShown("popupLike"));
    EXPECT_FALSE(panelShown("popupLoad"));
    EXPECT_EQ(sentCount("check-member.php"), 0u);
  }
}

TEST_F(LikeGate, AFailedLikeStatusShowsPostFailedAndKeepsTheGateOpen) {
  pressOk();
  failRequest(kLikesPath);
  EXPECT_EQ(titleAlerts(), Texts{"Post failed"});
  EXPECT_TRUE(panelShown("popupLike"));
  EXPECT_FALSE(panelShown("popupLoad"));
}

TEST_F(LikeGate, AFailedLoginOnlyHidesTheOverlay) {
  ASSERT_TRUE(tap("okButton"));
  failRequest("dialog/oauth");
  EXPECT_TRUE(panelShown("popupLike"));
  EXPECT_FALSE(panelShown("popupLoad"));
  // Unlike a failed like status, a failed login is silent.
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(net().log().size(), 1u);
}

TEST_F(LikeGate, LikeOpensTheSponsorPageAndCloseGivesUp) {
  ASSERT_TRUE(tap("likeButton"));
  EXPECT_EQ(engine().browser().opened(), Texts{"https://www.facebook.com/1000000000002"});
  EXPECT_TRUE(panelShown("popupLike"));
  EXPECT_TRUE(net().log().empty());

  ASSERT_TRUE(tap("closeButton"));
  EXPECT_FALSE(panelShown("popupLike"));
  // Giving up also has to release the title's buttons, which the open gate had blocked.
  EXPECT_TRUE(titleButtonsEnabled());
  EXPECT_TRUE(net().log().empty());
}

}  // namespace
}  // namespace lumora::testing
