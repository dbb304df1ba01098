/*
 * Sends requests to a server with demo data and checks the run, water, check-in, surprise reward
 * and quiz endpoints. Time moves only when a test moves it, through advanceHours or clock_, so
 * distances and countdowns are exact. Tests that need another starting state write it with SQL,
 * then check the outcome through the endpoints. Order matters within a test, since claims and
 * coins stored by one request decide the next answer. Where the HTTP status matters, get is used
 * in place of call.
 */
#include "game/blink.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using RunEndpointsTest = ServerTest;

// The demo player runs zone 1 on the stretch from province 4 (65 km to province 5), 40% along,
// with water at 60.
TEST_F(RunEndpointsTest, RunDataDescribesTheCurrentStretch) {
  // The JSON types are checked along with the values: zoneid and kilometer are strings, while
  // provinceid, water and endrun are numbers.
  auto r = call("load-my-data.php", player);
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["chaid"], "3");
  EXPECT_EQ(r["zoneid"], "1");
  EXPECT_EQ(r["provinceid"], 4);
  EXPECT_EQ(r["provincestart"], "สมุทรสงคราม");
  EXPECT_EQ(r["provinceend"], "เพชรบุรี");
  EXPECT_EQ(r["water"], 60);
  EXPECT_EQ(r["speed"], 30);
  EXPECT_EQ(r["endrun"], 65.0);
  EXPECT_EQ(r["currentrun"], 26.0);
  EXPECT_EQ(r["kilometer"], "146.0");
  EXPECT_EQ(r["friendnum"], 12);
  EXPECT_EQ(r["coin"], 1500);

  advanceHours(10);  // 60 -> 50 at 30 km/h: 3 km a game hour for 5 hours, then 2
  r = call("load-my-data.php", player);
  // Water drains 2 a game hour, so ten hours take 20 and leave the run in the 20 km/h band.
  EXPECT_EQ(r["water"], 40);
  EXPECT_EQ(r["speed"], 20);
  EXPECT_EQ(r["currentrun"], 26.0 + 15 + 10);
  // The total grows by the same 25 km as the stretch: 146 + 15 + 10.
  EXPECT_EQ(r["kilometer"], "171.0");
}

TEST_F(RunEndpointsTest, DrinkingIsRefusedAboveSeventyFive) {
  auto r = call("drink-water.php", player);
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["water"], 100);
  EXPECT_EQ(r["speed"], 40);
  // Refused because the first drink has just filled the water to 100.
  r = call("drink-water.php", player);
  EXPECT_EQ(r["status"], "false");
  // At 2 an hour, 12.5 hours take 25. The limit itself still allows a drink.
  advanceHours(12.5);  // back to exactly 75
  EXPECT_EQ(call("load-my-data.php", player)["water"], 75);
  EXPECT_EQ(call("drink-water.php", player)["status"], "true");
}

TEST_F(RunEndpointsTest, CheckInOpensAtTheMidpointAndPaysOnce) {
  // The request says currentrun=0 each time, so the change from "false" to "true" below comes from
  // the run the server keeps.
  auto checkin = [&] { return call("load-checkin.php", player, "&provinceid=4&currentrun=0"); };
  EXPECT_EQ(checkin()["status"], "false");
  // 6.5 km to the midpoint at 30 km/h (3 km a game hour, water stays above 50 for 5 hours).
  advanceHours(2);
  // 26 + 6 = 32 km, just short of the midpoint at 32.5.
  EXPECT_EQ(checkin()["status"], "false");
  // Another 0.6 km makes 32.6, just past it.
  advanceHours(0.2);
  auto r = checkin();
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["checkinid"], "4");
  // Loading the check-in pays nothing; the coins come with this request, and once paid both
  // endpoints refuse the place.
  auto paid = call("send-checkin.php", player, "&provinceid=4&checkinid=4");
  EXPECT_EQ(paid["status"], "true");
  EXPECT_EQ(paid["coin"], 100);
  EXPECT_EQ(call("send-checkin.php", player, "&provinceid=4&checkinid=4")["status"], "false");
  EXPECT_EQ(checkin()["status"], "false");
  EXPECT_EQ(call("check-member.php", player)["coin"], 1600);
  // A place passed without a visit can still be claimed; one ahead cannot be named.
  EXPECT_EQ(call("load-checkin.php", player, "&provinceid=2")["status"], "true");
  EXPECT_EQ(
      get("/load-checkin.php?force&fbid=" + std::string(player) + "&provinceid=9", login(player))
          .status,
      400);
}

TEST_F(RunEndpointsTest, SurpriseRewardCountsDownInRealSeconds) {
  // Four of the six game hours are done, and a game hour is a real hour here, so two hours or 7200
  // seconds remain.
  sql("UPDATE players SET blink_hours = 4 WHERE fbid = ?", {std::string(player)});
  auto r = call("load-blink.php", player);
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["stoptime"], 7200);
  EXPECT_TRUE(r["stoptime"].is_number());
  // Kept for the later requests, so the test does not depend on which number is on offer.
  const std::string id = r["blinkid"];
  EXPECT_EQ(call("send-blink.php", player, "&blinkid=" + id)["status"], "false");  // not due yet
  clock_->advanceMs(7200 * 1000 - 120 * 1000);
  EXPECT_EQ(call("load-blink.php", player)["stoptime"], 120);
  clock_->advanceMs(120 * 1000);
  // At 0 the reward is due but not used up by being loaded: the claim below still succeeds.
  EXPECT_EQ(call("load-blink.php", player)["stoptime"], 0);

  auto prize = call("send-blink.php", player, "&blinkid=" + id);
  ASSERT_EQ(prize["status"], "true");
  EXPECT_TRUE(prize["blink"]["name"].is_string());
  EXPECT_GT(prize["blink"]["num"].get<int>(), 0);
  // The reward was granted as coins or as a tool.
  auto member = call("check-member.php", player);
  int tools = 0;
  for (const auto& t : member["tool"])
    tools += t["num"].get<int>();
  // The prize depends on the draw, so either outcome is accepted: more than the 1500 coins at the
  // start, or more than 4 tools in all.
  EXPECT_TRUE(member["coin"].get<int>() > 1500 || tools > 4);
  // Used up; the next one is due six game hours later.
  EXPECT_EQ(call("send-blink.php", player, "&blinkid=" + id)["status"], "false");
  // The claim moves the offer to a new id and starts the six hours again from zero.
  r = call("load-blink.php", player);
  EXPECT_NE(r["blinkid"], id);
  EXPECT_EQ(r["stoptime"], 6 * 3600);
}

TEST_F(RunEndpointsTest, SurpriseRewardIsTheSeededDraw) {
  // A second generator with the server's seed gives the same first draw. A request that drew a
  // number before send-blink would put the two out of step.
  SeededRandom same(seed);
  const Prize& expected = drawPrize(sharedContent().blinkPrizes(), same);
  sql("UPDATE players SET blink_hours = 6 WHERE fbid = ?", {std::string(player)});
  auto heldOf = [&](int toolid) {
    // SUM over no rows is NULL, which COALESCE turns into 0 for a tool the player does not hold.
    return sqlInt("SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = ?",
                  {std::string(player), static_cast<std::int64_t>(toolid)});
  };
  // Read before the claim, because the prize is added to what the player already holds.
  const std::int64_t heldBefore = heldOf(expected.toolid);
  // Nothing has been claimed yet, so the reward on offer is number 1.
  auto r = call("send-blink.php", player, "&blinkid=1");
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["blink"]["num"], expected.num);
  EXPECT_EQ(r["blink"]["toolid"], expected.toolid);
  // Tool id 0 means the prize is coins; for a tool the coins must stay at 1500.
  if (expected.toolid == 0) {
    EXPECT_EQ(r["blink"]["name"], "เหรียญทอง");
    EXPECT_EQ(call("check-member.php", player)["coin"], 1500 + expected.num);
  } else {
    EXPECT_EQ(r["blink"]["name"], sharedContent().tool(expected.toolid)->name);
    EXPECT_EQ(heldOf(expected.toolid), heldBefore + expected.num);
    EXPECT_EQ(call("check-member.php", player)["coin"], 1500);
  }
}

TEST_F(RunEndpointsTest, SurpriseRewardIdsNeverIssuedAreBadRequests) {
  // With four claimed, 5 is on offer and due. Ids up to 4 are used, and those from 6 on do not
  // exist yet.
  sql("UPDATE players SET blink_hours = 6, blink_seq = 4 WHERE fbid = ?", {std::string(player)});
  auto send = [&](const std::string& id) {
    return get("/send-blink.php?force&fbid=" + std::string(player) + "&blinkid=" + id,
               login(player));
  };
  EXPECT_EQ(send("6").status, 400);  // the one on offer is 5
  EXPECT_EQ(send("0").status, 400);
  Reply used = send("4");  // claimed before: an ordinary refusal
  EXPECT_EQ(used.status, 200);
  EXPECT_EQ(used.json()["status"], "false");
  // This claim makes 6 the one on offer, so below it changes from a bad request to an ordinary
  // refusal, and 7 takes its place as never issued.
  EXPECT_EQ(send("5").json()["status"], "true");
  EXPECT_EQ(send("5").json()["status"], "false");
  Reply next = send("6");  // on offer now, not due yet
  EXPECT_EQ(next.status, 200);
  EXPECT_EQ(next.json()["status"], "false");
  EXPECT_EQ(send("7").status, 400);
}

TEST_F(RunEndpointsTest, SurpriseRewardIsOffBeforeTheRunAndAfterIt) {
  // A finished run gets an ordinary "false", while a player who has not started gets a bad
  // request.
  EXPECT_EQ(call("load-blink.php", finisher)["status"], "false");
  EXPECT_EQ(get("/load-blink.php?force&fbid=" + std::string(newcomer), login(newcomer)).status,
            400);
}

TEST_F(RunEndpointsTest, QuizzesOfAProvinceAreOfferedUntilUsed) {
  // Province 2 (passed) has a slogan, a royal project card and a knowledge card.
  auto q = call("check-quiz.php", player, "&provinceid=2");
  EXPECT_EQ(q["status"], "true");
  EXPECT_EQ(q["quiz1"], "true");
  EXPECT_EQ(q["quiz2"], "true");
  EXPECT_EQ(q["quiz3"], "true");
  auto records = call("load-quiz.php", player, "&provinceid=2");
  // Province 2, question 1.
  EXPECT_EQ(records["quiz1"]["questionid"], "21");
  EXPECT_FALSE(records["quiz1"].contains("right"));
  EXPECT_EQ(records["quiz2"]["share"], "true");
  EXPECT_EQ(records["quiz2"]["pic"], "images/project/02.png");
  // The path in pic is relative to the server's root, and the picture behind it must exist.
  EXPECT_EQ(get("/images/project/02.png", "").status, 200);
  EXPECT_TRUE(records["quiz3"]["title"].is_string());

  // Royal card: the share used leaves the quiz; both used close the card.
  sql("INSERT INTO claims (fbid, kind, provinceid, claimed_at) VALUES (?, 'job_share', 2, 0)",
      {std::string(player)});
  // Both endpoints must agree: the card stays while either part is open, and load-quiz then marks
  // the used share as "false".
  EXPECT_EQ(call("check-quiz.php", player, "&provinceid=2")["quiz2"], "true");
  EXPECT_EQ(call("load-quiz.php", player, "&provinceid=2")["quiz2"]["share"], "false");
  sql("INSERT INTO claims (fbid, kind, provinceid, claimed_at) VALUES (?, 'job_quiz', 2, 0)",
      {std::string(player)});
  EXPECT_EQ(call("check-quiz.php", player, "&provinceid=2")["quiz2"], "false");
  EXPECT_FALSE(call("load-quiz.php", player, "&provinceid=2").contains("quiz2"));

  // Province 4 has no royal project; province 9 is still ahead.
  EXPECT_EQ(call("check-quiz.php", player, "&provinceid=4")["quiz2"], "false");
  EXPECT_EQ(
      get("/check-quiz.php?force&fbid=" + std::string(player) + "&provinceid=9", login(player))
          .status,
      400);
  EXPECT_EQ(
      get("/check-quiz.php?force&fbid=" + std::string(player) + "&provinceid=40", login(player))
          .status,
      400);
}

TEST_F(RunEndpointsTest, RandomFriendsAreTwoWhoHaveACharacter) {
  // The draw is random, so a single answer could leave out the friend without a character by luck;
  // five make that less likely.
  for (int i = 0; i < 5; ++i) {
    auto r = call("load-random.php", player);
    ASSERT_EQ(r["random"].size(), 2u);
    for (const auto& f : r["random"]) {
      EXPECT_NE(f["friendid"], "100000000000013");  // registered without a character
      EXPECT_TRUE(f["chaid"].is_string());
    }
  }
  // With fewer than two to draw from, the answer holds those there are.
  EXPECT_EQ(call("load-random.php", "100000000000013")["random"].size(), 1u);  // one friend
}

TEST_F(RunEndpointsTest, RandomRunnersAreTheSeededDrawOfFriendsWithACharacter) {
  // The demo player's friends with a runner, in the order they joined, and their characters.
  const std::vector<std::pair<std::string, std::string>> runners = {
      {"100000000000003", "1"}, {"100000000000004", "5"},  {"100000000000005", "2"},
      {"100000000000006", "7"}, {"100000000000007", "4"},  {"100000000000008", "9"},
      {"100000000000009", "6"}, {"100000000000010", "10"}, {"100000000000011", "8"},
      {"100000000000012", "11"}};
  SeededRandom same(seed);
  // The positions are indexes into the list above, so its order must match the server's: in
  // another order the same draw would name other friends.
  const auto drawn = drawPositions(runners.size(), 2, same);
  auto r = call("load-random.php", player);
  ASSERT_EQ(r["random"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(r["random"][i]["friendid"], runners[drawn[i]].first);
    EXPECT_EQ(r["random"][i]["chaid"], runners[drawn[i]].second);
  }
}

TEST_F(RunEndpointsTest, FinishingTheZoneThroughTheEndpoints) {
  sql("UPDATE players SET stretch = 18, stretch_km = 49, water = 100 WHERE fbid = ?",
      {std::string(player)});
  // Stretch 18 is 50 km long and has 1 km left. At 40 km/h the runner covers 4 km in this hour, so
  // the run ends within it, and currentrun stops at 50.
  advanceHours(1);
  auto r = call("load-my-data.php", player);
  EXPECT_EQ(r["ends"], "true");
  // After the finish the last province stays the current one.
  EXPECT_EQ(r["provinceid"], 20);
  EXPECT_EQ(r["provincestart"], "อุทัยธานี");
  EXPECT_EQ(r["currentrun"], 50.0);
  EXPECT_EQ(call("check-member.php", player)["ends"], "true");
  EXPECT_EQ(call("load-myrank.php", player)["num"], 2);
  EXPECT_EQ(call("drink-water.php", player)["status"], "false");
  // Every province of the zone is now passed; quizzes of the last one are open.
  EXPECT_EQ(call("check-quiz.php", player, "&provinceid=20")["status"], "true");
}

TEST_F(RunEndpointsTest, ConcurrentCheckInsPayOnce) {
  // Three hours cover 9 km, more than the 6.5 to the midpoint, so the place is open before the
  // threads start.
  advanceHours(3);
  std::vector<std::thread> threads;
  std::atomic<int> paid{0};
  // One login before the threads start; they only read the token.
  const std::string token = login(player);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      Reply r = httpGet(
          port(),
          "/send-checkin.php?force&fbid=" + std::string(player) + "&provinceid=4&checkinid=4",
          token);
      // Atomic, as several threads may add to it at once.
      if (r.json()["status"] == "true") ++paid;
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(paid.load(), 1);
  // The answers alone could hide a double payment, so the stored coins are checked too: 1500 +
  // 100.
  EXPECT_EQ(call("check-member.php", player)["coin"], 1600);
}

}  // namespace
}  // namespace lumora::server::testing
