// Donating held tools to the campaign, and the three rankings.
#include <atomic>
#include <thread>

#include "game/donation.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

TEST(DonationRules, OnlyWholeCounts) {
  // The first argument is the count held, the second the count offered. Giving away all 3 of 3 is
  // allowed, and an offer of 0 is refused however many are held.
  EXPECT_TRUE(canDonate(3, 3));
  EXPECT_FALSE(canDonate(2, 3)) << "only the whole count";
  EXPECT_FALSE(canDonate(2, 0));
}

class DonationTest : public ServerTest {
 protected:
  // SUM over no rows is NULL, which COALESCE turns into 0, so a tool used up reads as 0 whether
  // its row is kept at zero or deleted.
  std::int64_t held(int toolid) {
    return sqlInt("SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = ?",
                  {std::string(player), static_cast<std::int64_t>(toolid)});
  }
  json donate(int toolid, int num) {
    return call("send-donate.php", player,
                "&toolid=" + std::to_string(toolid) + "&num=" + std::to_string(num));
  }
};

TEST_F(DonationTest, ListsHeldToolsThreeAPageWithTheCampaignTotal) {
  // The demo player holds tools 1 (2), 3 (1) and 9 (1); one more makes a second page.
  sql("INSERT INTO player_tools (fbid, toolid, num) VALUES (?, 2, 5)", {std::string(player)});
  json first = call("load-donate.php", player, "&page=1");
  // Four kinds of tool at three a page make two pages. The pages count kinds, not pieces, and run
  // by tool id: 1, 2 and 3 first, then 9 alone.
  EXPECT_EQ(first["pageall"], 2);
  ASSERT_EQ(first["tool"].size(), 3u);
  EXPECT_EQ(first["tool"][0]["toolid"], 1);
  EXPECT_EQ(first["tool"][0]["num"], 2);
  EXPECT_EQ(first["tool"][1]["toolid"], 2);
  EXPECT_EQ(first["tool"][0]["name"], "แปรงสีฟัน");
  json second = call("load-donate.php", player, "&page=2");
  ASSERT_EQ(second["tool"].size(), 1u);
  EXPECT_EQ(second["tool"][0]["toolid"], 9);
  // A page past the last is an empty list and no error, unlike page 0, which is refused with 400.
  EXPECT_TRUE(call("load-donate.php", player, "&page=3")["tool"].empty());
  EXPECT_EQ(first["donateall"], second["donateall"]);
}

TEST_F(DonationTest, TakesTheWholeCountOrNothing) {
  const json before = call("load-donate.php", player, "&page=1");
  // Asking for 3 with 2 held gives nothing at all; the 2 are not taken as a part of it.
  EXPECT_EQ(donate(1, 3)["status"], "false");
  EXPECT_EQ(held(1), 2);
  EXPECT_EQ(donate(4, 1)["status"], "false") << "a tool not held";

  EXPECT_EQ(donate(1, 2)["status"], "true");
  EXPECT_EQ(held(1), 0);
  const json after = call("load-donate.php", player, "&page=1");
  EXPECT_EQ(after["donateall"].get<std::int64_t>(), before["donateall"].get<std::int64_t>() + 2);
  // Tool 1 is down to 0 and leaves the list, so 3 and 9 remain and tool 3 moves up to first place.
  ASSERT_EQ(after["tool"].size(), 2u);
  EXPECT_EQ(after["tool"][0]["toolid"], 3);
}

TEST_F(DonationTest, BadInputIsRefusedWith400) {
  const std::string token = login(player);
  const std::string base = "/send-donate.php?force&fbid=" + std::string(player);
  // These are malformed requests: a zero, missing or negative count, and a tool id that is out of
  // range or no number. A well-formed request for more than is held, or for a tool not held, gets
  // a "false" status instead.
  for (const char* rest : {"&toolid=1&num=0", "&toolid=1", "&toolid=999&num=1", "&toolid=x&num=1",
                           "&toolid=1&num=-2"}) {
    EXPECT_EQ(get(base + rest, token).status, 400) << rest;
  }
  EXPECT_EQ(get("/load-donate.php?force&fbid=" + std::string(player) + "&page=0", token).status,
            400);
  // None of the refused requests may have touched the two pieces of tool 1.
  EXPECT_EQ(held(1), 2);
}

TEST_F(DonationTest, ConcurrentDonationsNeverGiveMoreThanHeld) {
  const std::string token = login(player);
  std::atomic<int> given{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      // All eight ask for the whole holding of 2, so whichever is served first leaves nothing for
      // the rest. If the check and the taking could be split by another request, more than one
      // would answer "true".
      const Reply r =
          get("/send-donate.php?force&fbid=" + std::string(player) + "&toolid=1&num=2", token);
      if (r.json()["status"] == "true") ++given;
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(given, 1);
  // The total has to agree with the replies: one donation of 2 makes 23, and a second one let
  // through would make 25.
  EXPECT_EQ(call("load-donate.php", player, "&page=1")["donateall"], 21 + 2)
      << "the demo's 21 and ours";
}

class RankingTest : public ServerTest {};

TEST_F(RankingTest, TopTenInOrderWithTheOwnPlaceAndTiesToTheEarlierRegistration) {
  // Coins: the demo player has 1500; two others share 1600, the later registered one second.
  sql("UPDATE players SET coins = 1600, registered_at = 100 WHERE fbid = ?",
      {std::string("100000000000007")});
  // This player gets the earlier registration time, 50 against 100, although the coins are equal,
  // so only the tie rule can put them first.
  sql("UPDATE players SET coins = 1600, registered_at = 50 WHERE fbid = ?",
      {std::string("100000000000005")});
  const json r = call("ranking.php", player, "&type=2");
  ASSERT_LE(r["rank"].size(), 10u);
  std::vector<std::string> order;
  for (const auto& e : r["rank"])
    order.push_back(e["friendid"]);
  // Gives the zero-based place in the list, or the list's size for an id that is not in it. The
  // server's own "num" counts from 1, hence the + 1 below.
  const auto pos = [&](const std::string& id) {
    return std::find(order.begin(), order.end(), id) - order.begin();
  };
  EXPECT_LT(pos("100000000000005"), pos("100000000000007"));
  EXPECT_EQ(r["me"]["num"].get<std::int64_t>(), pos(player) + 1);
  EXPECT_EQ(r["rank"][pos(player)]["name"], "สมชาย ใจดี");
  EXPECT_EQ(r["rank"][0]["friendid"], "100000000000010") << "9100 coins lead";
}

TEST_F(RankingTest, ADonationLeadsTheDonationRanking) {
  ASSERT_EQ(call("send-donate.php", player, "&toolid=1&num=2")["status"], "true");
  // Two pieces donated put the player fourth, behind the three larger donors.
  EXPECT_EQ(call("ranking.php", player, "&type=3")["me"]["num"], 4) << "after 12, 6 and 3";
  ASSERT_EQ(call("send-donate.php", player, "&toolid=3&num=1")["status"], "true");
  sql("UPDATE players SET donated = 3 WHERE fbid = ?", {std::string(player)});
  // Even with 3 against an earlier player's 3: the demo player registered first.
  const json r = call("ranking.php", player, "&type=3");
  // With 2 and then 1 donated the player stands at 3, level with the donor in third place. The tie
  // goes to the earlier registration, which lifts them from 4 to 3, index 2 in the list.
  EXPECT_EQ(r["me"]["num"], 3);
  EXPECT_EQ(r["rank"][2]["friendid"], player);
  // A ranking type outside the known ones is refused, not answered with some default list.
  EXPECT_EQ(get("/ranking.php?force&fbid=" + std::string(player) + "&type=4", login(player)).status,
            400);
}

}  // namespace
}  // namespace lumora::server::testing
