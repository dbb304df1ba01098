#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using MemberTest = ServerTest;

TEST_F(MemberTest, FreshAccountIsToldToRegister) {
  auto r = call("check-member.php", newcomer);
  EXPECT_EQ(r["openapp"], "true");
  EXPECT_EQ(r["register"], "false");
  EXPECT_EQ(r["character"], "false");
  EXPECT_EQ(r["zone"], "false");
  EXPECT_EQ(r["ends"], "false");
  EXPECT_EQ(r["coin"], 0);
  EXPECT_EQ(r["tool"], nlohmann::json::array());
}

TEST_F(MemberTest, RegisteredPlayerGetsFlagsCoinsAndTools) {
  auto r = call("check-member.php", player);
  EXPECT_EQ(r["register"], "true");
  EXPECT_EQ(r["character"], "true");
  EXPECT_EQ(r["zone"], "true");
  EXPECT_EQ(r["ends"], "false");
  EXPECT_EQ(r["coin"], 1500);
  EXPECT_EQ(r["sound"], "true");
  EXPECT_EQ(r["daily"], "true");
  ASSERT_EQ(r["tool"].size(), 3u);
  EXPECT_EQ(r["tool"][0]["toolid"], 1);
  EXPECT_EQ(r["tool"][0]["num"], 2);
  EXPECT_EQ(r["tool"][0]["pic"], "images/special/01.png");
  EXPECT_EQ(get("/images/special/01.png", "").status, 200);
}

TEST_F(MemberTest, RegisteredWithoutCharacter) {
  auto r = call("check-member.php", "100000000000013");
  EXPECT_EQ(r["register"], "true");
  EXPECT_EQ(r["character"], "false");
  EXPECT_EQ(r["zone"], "false");
}

TEST_F(MemberTest, DailyFlagFollowsTheThaiCalendarDay) {
  // Claimed today (the daily prize's own endpoint comes later; its record is the day number).
  sql("UPDATE players SET daily_day = ? WHERE fbid = ?",
      {thaiDay(clock_->nowMs()), std::string(player)});
  EXPECT_EQ(call("check-member.php", player)["daily"], "false");
  // 10:00 to 23:59 in Thailand is the same day; 00:00 the next.
  advanceHours(13.9);
  EXPECT_EQ(call("check-member.php", player)["daily"], "false");
  advanceHours(0.2);
  EXPECT_EQ(call("check-member.php", player)["daily"], "true");
}

TEST_F(MemberTest, FinishedPlayersGetTheirRankInFinishingOrder) {
  auto r = call("check-member.php", finisher);
  EXPECT_EQ(r["ends"], "true");
  EXPECT_EQ(call("load-myrank.php", finisher)["num"], 1);
  EXPECT_EQ(call("load-myrank.php", player)["status"], "false");
}

TEST_F(MemberTest, EarlierFinisherComesFirstAndARankIsKeptOnceGiven) {
  // Another player finished a day before the demo finisher: the demo finisher is second.
  sql("UPDATE players SET finished_at = ?, zoneid = 4, stretch = 6 WHERE fbid = '100000000000009'",
      {clock_->nowMs() - 48 * 3600 * 1000LL});
  EXPECT_EQ(call("load-myrank.php", finisher)["num"], 2);
  EXPECT_EQ(call("load-myrank.php", "100000000000009")["num"], 1);
  EXPECT_EQ(sqlInt("SELECT finish_rank FROM players WHERE fbid = ?", {std::string(finisher)}), 2);
  // The rank is stored: a later change to the others' records leaves it as given.
  sql("UPDATE players SET finished_at = ?, zoneid = 4, stretch = 6 WHERE fbid = '100000000000008'",
      {clock_->nowMs() - 72 * 3600 * 1000LL});
  EXPECT_EQ(call("load-myrank.php", finisher)["num"], 2);
}

TEST_F(MemberTest, RunFinishingBetweenRequestsIsRankedByItsFinishingMoment) {
  // Put the player 2 km before the end of zone 1 at 40 km/h (4 km per game hour), with water full.
  sql("UPDATE players SET stretch = 18, stretch_km = 48, water = 100 WHERE fbid = ?",
      {std::string(player)});
  advanceHours(1);  // one game hour: the last 2 km take half an hour
  auto r = call("check-member.php", player);
  EXPECT_EQ(r["ends"], "true");
  EXPECT_EQ(sqlInt("SELECT finished_at FROM players WHERE fbid = ?", {std::string(player)}),
            startMs + 1800 * 1000);
  // The demo finisher finished a day before the start of this test.
  EXPECT_EQ(call("load-myrank.php", player)["num"], 2);
}

TEST_F(MemberTest, RankCountsEarlierFinishersWhoHaveNotCalledSince) {
  // Near the end of zone 1 at 40 km/h (4 km a game hour), all last updated now: 3 is 1 km from
  // the end, the player 2 km, 4 is 3 km and 5 (zone 2's end is far) is not close.
  const double routeKm = 1260;  // zone 1's whole route; its last stretch is 50 km
  auto nearTheEnd = [&](const std::string& id, double kmLeft) {
    sql("UPDATE players SET zoneid = 1, stretch = 18, stretch_km = ?, kilometer = ?, water = 100, "
        "run_updated_at = ? WHERE fbid = ?",
        {50 - kmLeft, routeKm - kmLeft, clock_->nowMs(), id});
  };
  nearTheEnd("100000000000003", 1);  // finishes after 15 minutes and never calls
  nearTheEnd(player, 2);             // after 30 minutes
  nearTheEnd("100000000000004", 3);  // after 45 minutes: later than the player
  advanceHours(1);
  ASSERT_EQ(call("check-member.php", player)["ends"], "true");
  // The demo finisher and 3 came in first; neither 3 nor 4 has called since.
  EXPECT_EQ(call("load-myrank.php", player)["num"], 3);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM players WHERE finished_at IS NOT NULL"), 2);
  // When they do call, the order stays.
  EXPECT_EQ(call("load-myrank.php", "100000000000004")["num"], 4);
  EXPECT_EQ(call("load-myrank.php", "100000000000003")["num"], 2);
  EXPECT_EQ(call("load-myrank.php", player)["num"], 3);
}

// Runs near the end of zone 1, each written by a request of its own player (so stored with the
// moment it finishes), then left alone; some are made to look stored before that moment was
// kept. Every rank must come out the same.
class UnseenFinishTest : public ServerTest,
                         public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  void nearTheEnd(const std::string& id, double kmLeft) {
    sql("UPDATE players SET zoneid = 1, stretch = 18, stretch_km = ?, kilometer = ?, "
        "water = 100, run_updated_at = ? WHERE fbid = ?",
        {50 - kmLeft, 1260 - kmLeft, clock_->nowMs() - 1, id});
    call("buy-tool.php", id, "&toolid=1");  // brings the run up to now and writes it
  }
};

TEST_P(UnseenFinishTest, RanksCountEveryRunThatFinishedBefore) {
  const std::string three = "100000000000003", four = "100000000000004", five = "100000000000005",
                    seven = "100000000000007";
  // 4 km an hour: 3 finishes after 15 minutes, 4 after 30, 5 after 45, the player after 60 and
  // 7 after 75.
  for (const auto& [id, km] : std::vector<std::pair<std::string, double>>{
           {three, 1}, {four, 2}, {five, 3}, {player, 4}, {seven, 5}}) {
    nearTheEnd(id, km);
  }
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM players WHERE finish_due IS NOT NULL"), 5);
  for (const std::string& id : GetParam())
    sql("UPDATE players SET finish_due = NULL WHERE fbid = ?", {id});
  advanceHours(0.6);
  // Ranked in between: after the demo finisher and 3.
  EXPECT_EQ(call("load-myrank.php", four)["num"], 3);
  advanceHours(1);
  ASSERT_EQ(call("check-member.php", player)["ends"], "true");
  EXPECT_EQ(call("load-myrank.php", player)["num"], 5);
  EXPECT_EQ(call("load-myrank.php", seven)["num"], 6);
  EXPECT_EQ(call("load-myrank.php", five)["num"], 4);
  EXPECT_EQ(call("load-myrank.php", three)["num"], 2);
  EXPECT_EQ(call("load-myrank.php", player)["num"], 5);
}

INSTANTIATE_TEST_SUITE_P(
    StoredMoments, UnseenFinishTest,
    ::testing::Values(std::vector<std::string>{},
                      // before the run ranked in between, which already counts it
                      std::vector<std::string>{"100000000000003"},
                      std::vector<std::string>{"100000000000005"},
                      std::vector<std::string>{"100000000000003", "100000000000005",
                                               "100000000000007"}));

class ClosedCampaignTest : public ServerTest {};

TEST_F(ClosedCampaignTest, ClosedByOperatorOrByTheCalendar) {
  EXPECT_EQ(call("check-member.php", player)["openapp"], "true");
  server_->campaign().setClosedByOperator(true);
  auto r = call("check-member.php", player);
  EXPECT_EQ(r["openapp"], "false") << "a change made here shows at once";
  EXPECT_EQ(r["register"], "true");  // the rest of the reply is still there
  server_->campaign().setClosedByOperator(false);
  EXPECT_EQ(call("check-member.php", player)["openapp"], "true");
  // Another process reopens and closes it in the database: seen within a second.
  sql("UPDATE campaign SET closed = 1");
  clock_->advanceMs(CampaignFlag::keptMs);
  EXPECT_EQ(call("check-member.php", player)["openapp"], "false");
  sql("UPDATE campaign SET closed = 0");
  clock_->advanceMs(CampaignFlag::keptMs);
  EXPECT_EQ(call("check-member.php", player)["openapp"], "true");
  clock_->set(sharedContent().campaign().endMs + 1000);
  tokens_.clear();  // years later: sign in again
  EXPECT_EQ(call("check-member.php", player)["openapp"], "false");
  clock_->set(sharedContent().campaign().startMs - 1000);
  EXPECT_EQ(call("check-member.php", player)["openapp"], "false");
}

TEST_F(MemberTest, TokenIsCheckedFirstThenParametersThenIdentity) {
  const std::string target = "/check-member.php?force&fbid=" + std::string(player);
  EXPECT_EQ(get(target, "").status, 401);
  EXPECT_EQ(get(target, "LUMnotatoken").status, 401);
  EXPECT_EQ(httpGet(port(), target, "").json()["status"], "false");
  // Another player's token.
  EXPECT_EQ(get(target, login(newcomer)).status, 401);
  // Bad parameters are only looked at for a known caller.
  EXPECT_EQ(get("/check-member.php?force&fbid=abc", "").status, 401);
  EXPECT_EQ(get("/load-myrank.php?force&fbid=" + std::string(player), login(player)).status, 200);
}

struct BadQuery {
  const char* name;
  const char* target;
};
void PrintTo(const BadQuery& c, std::ostream* os) {
  *os << c.name;
}

class MalformedTest : public ServerTest, public ::testing::WithParamInterface<BadQuery> {};

TEST_P(MalformedTest, AnswersBadRequestWithAJsonError) {
  Reply r = get(GetParam().target, login(player));
  EXPECT_EQ(r.status, 400) << r.body;
  auto j = r.json();
  EXPECT_EQ(j["status"], "false");
  EXPECT_TRUE(j["error"].is_string());
}

INSTANTIATE_TEST_SUITE_P(
    Queries, MalformedTest,
    ::testing::Values(
        BadQuery{"NoFbid", "/check-member.php?force"},
        BadQuery{"EmptyFbid", "/check-member.php?force&fbid="},
        BadQuery{"LettersInFbid", "/load-myrank.php?force&fbid=12ab"},
        BadQuery{"BrokenEscape", "/check-member.php?force&fbid=%zz"},
        BadQuery{"ProvinceOutOfRange", "/check-quiz.php?force&fbid=100000000000001&provinceid=78"},
        BadQuery{"ProvinceNotANumber", "/load-quiz.php?force&fbid=100000000000001&provinceid=7x"},
        BadQuery{"ProvinceMissing", "/load-checkin.php?force&fbid=100000000000001"},
        BadQuery{"HugeNumber",
                 "/send-blink.php?force&fbid=100000000000001&blinkid=99999999999999999999"},
        BadQuery{"ObjZero", "/load-thumb.php?force&obj=0&fbid=100000000000001"},
        BadQuery{"BadInviteId", "/add-invite-friend.php?fbid=100000000000001&request_ids=12,x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::server::testing
