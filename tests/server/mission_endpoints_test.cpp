/*
 * Exercises the mission, tool request and friend list endpoints over HTTP as the demo player.
 * Tests arrange the stock of tools or the friends by SQL, call an endpoint through the fixture's
 * helpers, then check both the reply and the stored rows or coins. Two kinds of refusal are kept
 * apart: a well-formed request that the rules turn down answers with status "false", while
 * malformed or out-of-bounds input gets HTTP 400. The expected figures build on the demo data, so
 * changing that data means working them out again.
 */
#include <atomic>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// The demo player runs in province 4 and holds two toothbrushes (1), a floss (3) and running
// shoes (9). Province 4's mission asks for two toothbrushes, a floss and two toothpastes (2);
// province 3's for two toothpastes, a floss and two mouthwashes (4). 100000000000003 and
// 100000000000004 are friends who play; 100000000000015 is a Facebook friend who does not.
class MissionEndpointsTest : public ServerTest {
 protected:
  nlohmann::json mission(int province = 4) {
    return call("load-mission.php", player, "&provinceid=" + std::to_string(province));
  }
  // Province and mission are fixed at the matching pair 4 and 4, so `rest` only has to carry the
  // tool counts.
  nlohmann::json handIn(const std::string& rest) {
    return call("send-mission.php", player, "&provinceid=4&missionid=4" + rest);
  }
  // Read through the endpoint and not the table, so it is the balance the app would show.
  std::int64_t coins() { return call("check-member.php", player)["coin"].get<std::int64_t>(); }
  // Adds to what the player holds and creates the row if there is none: give(2, 2) takes
  // toothpaste from nothing to two, and a second call would make it four.
  void give(int toolid, int num) {
    sql("INSERT INTO player_tools (fbid, toolid, num) VALUES (?, ?, ?) "
        "ON CONFLICT (fbid, toolid) DO UPDATE SET num = player_tools.num + excluded.num",
        {std::string(player), static_cast<std::int64_t>(toolid), static_cast<std::int64_t>(num)});
  }
  // request-tool.php as the app posts it, with the ten friend fields after `rest`.
  Reply ask(const std::string& rest, const std::vector<std::string>& friends) {
    std::string body = "fbid=" + std::string(player) + "&fbname=x&fbfirstname=x" + rest;
    // All ten fields are sent, the unused ones blank: with two friends, friendid3 to friendid10
    // are empty. Names after the tenth would be left out.
    for (std::size_t k = 0; k < 10; ++k)
      body += "&friendid" + std::to_string(k + 1) + "=" + (k < friends.size() ? friends[k] : "");
    return httpPost(port(), "/request-tool.php?force=0", body, login(player));
  }
  // Counts the rows of every recipient, so a refused request must leave it unchanged.
  std::int64_t notifications() {
    return sqlInt("SELECT COUNT(*) FROM notifications WHERE kind = '2'");
  }
};

TEST_F(MissionEndpointsTest, TheMissionListsItsToolsAndOffersHelpForWhatIsShort) {
  const auto r = mission();
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["missionid"], 4);
  EXPECT_EQ(r["success"], "false");
  ASSERT_EQ(r["tool"].size(), 3u);
  // Compares the whole object, so an extra or missing field fails as well as a wrong value. The
  // player holds both toothbrushes required, hence no offer of help; of the two toothpastes he has
  // none, hence "true" for the third tool.
  EXPECT_EQ(r["tool"][0], (nlohmann::json{{"toolid", 1},
                                          {"name", "แปรงสีฟัน"},
                                          {"pic", "images/special/01.png"},
                                          {"require", 2},
                                          {"request", "false"}}));
  EXPECT_EQ(r["tool"][1]["request"], "false");
  EXPECT_EQ(r["tool"][2]["toolid"], 2);
  EXPECT_EQ(r["tool"][2]["request"], "true");
  // A passed province's mission can still be done; one ahead cannot be looked at.
  EXPECT_EQ(mission(3)["missionid"], 3);
  // The player is in province 4, so 5 is still ahead.
  EXPECT_EQ(
      get("/load-mission.php?force&fbid=" + std::string(player) + "&provinceid=5", login(player))
          .status,
      400);
}

TEST_F(MissionEndpointsTest, AHandInWithTooFewToolsIsRefusedWhateverCountsAreSent) {
  // The counts range from exactly what the mission asks, through zeros and blanks, to far more
  // than enough. None of them helps, because the player's stored tools decide and the toothpaste
  // is missing.
  for (const char* counts : {"&tool1=2&tool2=1&tool3=2", "&tool1=0&tool2=0&tool3=0",
                             "&tool1=&tool2=&tool3=", "&tool1=99&tool2=99&tool3=99"}) {
    EXPECT_EQ(handIn(counts)["status"], "false") << counts;
  }
  EXPECT_EQ(coins(), 1500);

  give(2, 2);
  // The third count is blank and the hand-in still succeeds, now that the stock holds two
  // toothpastes.
  const auto r = handIn("&tool1=2&tool2=1&tool3=");
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["coin"], 300);
  // The 1500 coins at the start plus the reward of 300.
  EXPECT_EQ(coins(), 1800);
  // The tools are kept, and the mission is done for good.
  EXPECT_EQ(sqlInt("SELECT SUM(num) FROM player_tools WHERE fbid = ?", {std::string(player)}), 6);
  // The tools are still there and would cover a second hand-in, so this refusal comes from the
  // mission being done and not from a shortage.
  EXPECT_EQ(handIn("&tool1=2&tool2=1&tool3=2")["status"], "false");
  EXPECT_EQ(coins(), 1800);
  const auto done = mission();
  EXPECT_EQ(done["success"], "true");
  EXPECT_EQ(done["tool"][2]["request"], "false");
}

TEST_F(MissionEndpointsTest, AMissionThatIsNotTheProvincesIsBadInput) {
  const std::string base = "/send-mission.php?force&fbid=" + std::string(player);
  // Mission 3 exists but belongs to province 3; the pair has to match. The next request leaves the
  // mission out altogether.
  EXPECT_EQ(get(base + "&provinceid=4&missionid=3&tool1=&tool2=&tool3=", login(player)).status,
            400);
  EXPECT_EQ(get(base + "&provinceid=4&tool1=&tool2=&tool3=", login(player)).status, 400);
}

// A hand-in keeps the tools, so the stock would satisfy all eight requests; only the record that
// the mission is done can hold the payment to one.
TEST_F(MissionEndpointsTest, ConcurrentHandInsArePaidOnce) {
  give(2, 2);
  // Fetched once before the threads start, so that they share a token and do nothing but send the
  // hand-in.
  const std::string token = login(player);
  std::atomic<int> paid{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      const Reply r = get("/send-mission.php?force&fbid=" + std::string(player) +
                              "&provinceid=4&missionid=4&tool1=2&tool2=1&tool3=2",
                          token);
      if (r.json()["status"] == "true") ++paid;
    });
  }
  // Joining first makes sure that every reply has been counted before paid and the balance are
  // checked.
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(coins(), 1800);
}

TEST_F(MissionEndpointsTest, FriendsComeFifteenAPage) {
  auto page = [&](int n) {
    return call("load-all-friend.php", player, "&page=" + std::to_string(n));
  };
  auto r = page(1);
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["thumb"].size(), 12u);
  EXPECT_EQ(r["pageall"], 1);
  EXPECT_EQ(r["thumb"][1], (nlohmann::json{{"friendid", "100000000000004"}, {"name", "สุดา"}}));

  // Five more friends who play make a second page of two.
  for (int i = 0; i < 5; ++i) {
    const std::string id = "30000000000000" + std::to_string(i);
    // registered_at is set, if only to 0, because NULL would mark an account that has not
    // registered.
    sql("INSERT INTO players (fbid, created_at, registered_at, fbname, fbfirstname) "
        "VALUES (?, 0, 0, 'x', ?)",
        {id, "เพื่อน" + std::to_string(i)});
    sql("INSERT INTO friends (fbid, friend_id) VALUES (?, ?)", {std::string(player), id});
  }
  // The 12 friends of the demo data and these five make 17: fifteen on the first page and two on
  // the second. A page past the end is an empty list, not an error.
  r = page(1);
  EXPECT_EQ(r["thumb"].size(), 15u);
  EXPECT_EQ(r["pageall"], 2);
  r = page(2);
  EXPECT_EQ(r["thumb"].size(), 2u);
  EXPECT_EQ(r["thumb"][1]["name"], "เพื่อน4");
  EXPECT_EQ(page(3)["thumb"].size(), 0u);

  sql("DELETE FROM friends WHERE fbid = ?", {std::string(player)});
  r = page(1);
  EXPECT_EQ(r["thumb"].size(), 0u);
  EXPECT_EQ(r["pageall"], 1) << "an empty list still has its page";
}

TEST_F(MissionEndpointsTest, ARequestNotifiesEachFriendNamedOnce) {
  const Reply r = ask("&toolid=2&num=3&provinceid=4&missionid=4",
                      {"100000000000003", "100000000000004", "100000000000003"});
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.json()["status"], "true");
  // The bare subquery for request_id counts on there being a single row in tool_requests. Three
  // names were sent but one was repeated, so two notifications are expected.
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM notifications WHERE kind = '2' AND from_id = ? AND "
                   "toolid = 2 AND num = 3 AND request_id = (SELECT id FROM tool_requests)",
                   {std::string(player)}),
            2);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM notifications WHERE fbid = '100000000000004'"), 1);
  // Friends were asked for the toothpaste: no more help for it, and a second request is refused.
  EXPECT_EQ(mission()["tool"][2]["request"], "false");
  // This names a different friend and a different number, so the refusal goes by the tool already
  // asked for and not by who was asked.
  EXPECT_EQ(ask("&toolid=2&num=1&provinceid=4&missionid=4", {"100000000000005"}).json()["status"],
            "false");
  EXPECT_EQ(notifications(), 2);
}

TEST_F(MissionEndpointsTest, ARequestNamingANonFriendIsRefused) {
  const std::string rest = "&toolid=2&num=2&provinceid=4&missionid=4";
  // In turn: a friend who does not play, the player himself, an id that is no friend, and nobody.
  // The first and third lists also hold a valid friend, and the counts below show that he is not
  // notified either: one bad name refuses the whole request.
  for (const std::vector<std::string>& friends :
       std::vector<std::vector<std::string>>{{"100000000000003", "100000000000015"},
                                             {std::string(player)},
                                             {"100000000000004", "999"},
                                             {}}) {
    const Reply r = ask(rest, friends);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.json()["status"], "false") << (friends.empty() ? "nobody" : friends.back());
  }
  EXPECT_EQ(notifications(), 0);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM tool_requests"), 0);
  // Help is still on offer, so a refused request does not use up the one allowed for the tool.
  EXPECT_EQ(mission()["tool"][2]["request"], "true");
  // A tool the player holds enough of is not asked for.
  EXPECT_EQ(ask("&toolid=1&num=1&provinceid=4&missionid=4", {"100000000000003"}).json()["status"],
            "false");
}

TEST_F(MissionEndpointsTest, ARequestOutsideItsBoundsIsBadInput) {
  const std::vector<std::string> friends{"100000000000003"};
  for (const char* rest :
       {"&toolid=2&num=0&provinceid=4&missionid=4", "&toolid=2&num=11&provinceid=4&missionid=4",
        "&toolid=4&num=1&provinceid=4&missionid=4",  // not of this mission
        "&toolid=2&num=1&provinceid=4&missionid=3", "&toolid=2&num=1&provinceid=5&missionid=5"}) {
    EXPECT_EQ(ask(rest, friends).status, 400) << rest;
  }
  // An id that is not a number is malformed and gets 400, whereas a numeric stranger such as 999
  // gets a 200 with status "false".
  EXPECT_EQ(ask("&toolid=2&num=1&provinceid=4&missionid=4", {"abc"}).status, 400);
  // The request is a form post; a query alone will not do.
  EXPECT_EQ(get("/request-tool.php?force=0&fbid=" + std::string(player) +
                    "&toolid=2&num=1&provinceid=4&missionid=4&friendid1=100000000000003",
                login(player))
                .status,
            405);
  EXPECT_EQ(notifications(), 0);
}

}  // namespace
}  // namespace lumora::server::testing
