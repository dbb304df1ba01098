// The daily prize: one prize of the five-prize series each Thai calendar day.
#include "game/daily.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

// One row of the table: the stored state and the current day go in, and the expected turn comes
// out. On a grant the count goes up by one and the slot is given % 5 + 1, so given 5 leads to slot
// 1 and count 6. Without a grant the count stays and the slot is that of the last prize.
struct Turn {
  const char* name;
  // Days are plain day numbers. The -1 of FirstEver lies before any day used here, so the first
  // load counts as a new day.
  std::int64_t lastDay, given, today;
  bool granted;
  int slot;
  std::int64_t count;
};
void PrintTo(const Turn& t, std::ostream* os) {
  *os << t.name;
}

class DailyTurnTest : public ::testing::TestWithParam<Turn> {};

// Calls the rule directly with the day as an argument, so no clock, server or database is
// involved. The 5 is the length of the series.
TEST_P(DailyTurnTest, GivesTheNextSlotOncePerDay) {
  const Turn& t = GetParam();
  const DailyTurn turn = dailyTurn(t.lastDay, t.given, t.today, 5);
  EXPECT_EQ(turn.granted, t.granted);
  EXPECT_EQ(turn.slot, t.slot);
  EXPECT_EQ(turn.count, t.count);
}

// AfterAGap shows that missed days don't restart the series: 11 days later, slot 4 still follows
// 3. ClockSetBack shows that the day must be later than the last one, not merely different, or a
// clock moved back would give a second prize.
INSTANTIATE_TEST_SUITE_P(Days, DailyTurnTest,
                         ::testing::Values(Turn{"FirstEver", -1, 0, 100, true, 1, 1},
                                           Turn{"SecondLoadSameDay", 100, 1, 100, false, 1, 1},
                                           Turn{"NextDay", 100, 1, 101, true, 2, 2},
                                           Turn{"AfterAGap", 90, 3, 101, true, 4, 4},
                                           Turn{"FifthSlot", 100, 4, 101, true, 5, 5},
                                           Turn{"CyclesAfterTheFifth", 100, 5, 101, true, 1, 6},
                                           Turn{"FifthShownAgain", 101, 5, 101, false, 5, 5},
                                           Turn{"ClockSetBack", 101, 2, 100, false, 2, 2},
                                           Turn{"NothingGivenYet", 100, 0, 100, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using DailyEndpointTest = ServerTest;

// Rekeys the tool list by id, so a check doesn't depend on the order of the reply. An id that
// isn't held yields null, which fails a comparison with a number.
json heldTools(const json& member) {
  json out = json::object();
  for (const auto& t : member["tool"])
    out[std::to_string(t["toolid"].get<int>())] = t["num"];
  return out;
}

// The shipped series: 50 coins, a toothbrush, 100 coins, running shoes, 300 coins.
TEST_F(DailyEndpointTest, TheFirstLoadOfEachThaiDayGivesTheNextPrize) {
  auto r = call("load-daily.php", player);
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["daily"], 1);
  // Tool id 0 marks a coin prize, with num as the amount.
  EXPECT_EQ(r["present"]["toolid"], 0);
  EXPECT_EQ(r["present"]["num"], 50);
  ASSERT_EQ(r["prize"].size(), 5u);
  EXPECT_EQ(r["prize"]["1"],
            (json{{"toolid", 0}, {"name", "เหรียญทอง"}, {"num", 50}, {"pic", "images/coin.png"}}));
  EXPECT_EQ(
      r["prize"]["2"],
      (json{{"toolid", 1}, {"name", "แปรงสีฟัน"}, {"num", 1}, {"pic", "images/special/01.png"}}));
  EXPECT_EQ(get("/images/coin.png", "").status, 200);
  auto member = call("check-member.php", player);
  // The demo player's 1500 coins plus the prize of 50.
  EXPECT_EQ(member["coin"], 1550);
  EXPECT_EQ(member["daily"], "false");

  // 10:00 to 23:59 in Thailand is the same day: the same answer, nothing given.
  advanceHours(13.9);
  // 10:00 plus 13.9 hours is 23:54. A repeated call differs from the first in its status alone, so
  // the app can show the same prize again.
  const json again = call("load-daily.php", player);
  EXPECT_EQ(again["status"], "false");
  EXPECT_EQ(again["daily"], r["daily"]);
  EXPECT_EQ(again["present"], r["present"]);
  EXPECT_EQ(again["prize"], r["prize"]);
  EXPECT_EQ(call("check-member.php", player)["coin"], 1550);

  // 00:00 the next day: the toothbrush.
  advanceHours(0.2);
  // Another 0.2 hours makes it 00:06, and the prize becomes due again.
  EXPECT_EQ(call("check-member.php", player)["daily"], "true");
  r = call("load-daily.php", player);
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["daily"], 2);
  EXPECT_EQ(r["present"]["toolid"], 1);
  EXPECT_EQ(r["present"]["pic"], "images/special/01.png");
  member = call("check-member.php", player);
  EXPECT_EQ(member["coin"], 1550);
  // Two toothbrushes held at the start plus the one just won. The repeated call below must leave
  // it at 3.
  EXPECT_EQ(heldTools(member)["1"], 3);
  EXPECT_EQ(call("load-daily.php", player)["status"], "false");
  EXPECT_EQ(heldTools(call("check-member.php", player))["1"], 3);
}

TEST_F(DailyEndpointTest, TheSeriesStartsAgainAfterTheFifthPrize) {
  // Sets up a player who took the fourth prize yesterday, which saves playing through four days.
  // The next load gives slot 5: 1500 + 300 = 1800 coins.
  sql("UPDATE players SET daily_day = ?, daily_count = 4 WHERE fbid = ?",
      {thaiDay(clock_->nowMs()) - 1, std::string(player)});
  auto r = call("load-daily.php", player);
  EXPECT_EQ(r["daily"], 5);
  EXPECT_EQ(r["present"]["num"], 300);
  EXPECT_EQ(call("check-member.php", player)["coin"], 1800);
  advanceHours(24);
  r = call("load-daily.php", player);
  EXPECT_EQ(r["status"], "true");
  // The count is now 5, so the slot wraps round to 1 and its 50 coins make 1850.
  EXPECT_EQ(r["daily"], 1);
  EXPECT_EQ(call("check-member.php", player)["coin"], 1850);
}

// A newcomer with a valid token of their own gets 400, while a registered player's id without a
// token gets 401.
TEST_F(DailyEndpointTest, OnlyARegisteredPlayerIsAsked) {
  EXPECT_EQ(get("/load-daily.php?force&fbid=" + std::string(newcomer), login(newcomer)).status,
            400);
  EXPECT_EQ(get("/load-daily.php?force&fbid=" + std::string(player), "").status, 401);
}

}  // namespace
}  // namespace lumora::server::testing
