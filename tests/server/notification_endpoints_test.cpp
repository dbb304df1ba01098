#include <atomic>
#include <thread>

#include "stored_records.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

// The demo world's friends of the default player (1): 3 (วิชัย, zone 1, water 85, already sent
// water by the player today), 4 (สุดา, zone 1, water 30), 13 (registered, no runner yet). 4 and 5
// are not friends. The player holds one floss (3).
const std::string three = "100000000000003";
const std::string four = "100000000000004";
// Receives the gift in the test of the water cap, and serves as a stranger to 4 in the refusals.
const std::string five = "100000000000005";
const std::string thirteen = "100000000000013";

// The helpers reach the server in two ways: over HTTP with the token of the player who acts, and
// directly in storage to set up and to check. Balances read from storage therefore do not depend
// on the reply under test.
class NotificationEndpointsTest : public ServerTest {
 protected:
  json list(const std::string& who = player) {
    return call("notification.php", who)["notification"];
  }
  // Signs in as the giver, so the token and fbid agree and a refusal comes from the pair of
  // players. The whole reply is returned because the refusals are told apart by HTTP status.
  Reply water(const std::string& from, const std::string& to) {
    return get("/send-water.php?force&fbid=" + from + "&fbname=x&fbfirstname=x&friendid=" + to,
               login(from));
  }
  std::int64_t coins(const std::string& who) { return coinsOf(server_->storage(), who); }
  std::int64_t held(const std::string& who, int toolid) {
    return heldBy(server_->storage(), who, toolid);
  }
  // Adds to what is already held: the player's one floss becomes 6 after giving 5.
  void give(const std::string& who, int toolid, int num) {
    giveTools(server_->storage(), who, toolid, num);
  }
  // A request of `from` for `num` of a tool, with its notice to each friend named; answers the
  // request's id.
  std::int64_t request(const std::string& from, int toolid, int num,
                       const std::vector<std::string>& to) {
    sql("INSERT INTO tool_requests (fbid, provinceid, missionid, toolid, num, created_at) "
        "VALUES (?, 3, 3, ?, ?, 0)",
        {from, static_cast<std::int64_t>(toolid), static_cast<std::int64_t>(num)});
    // The highest id is the row just inserted as long as nothing else inserts requests meanwhile,
    // so call this before starting threads.
    const std::int64_t id = sqlInt("SELECT MAX(id) FROM tool_requests");
    // Every friend gets a separate notice, but all of them carry the same request_id. That shared
    // id is what lets the tests have one friend serve the request and another come too late.
    for (const std::string& friendId : to) {
      sql("INSERT INTO notifications (fbid, from_id, kind, toolid, num, request_id, created_at) "
          "VALUES (?, ?, '2', ?, ?, ?, 0)",
          {friendId, from, static_cast<std::int64_t>(toolid), static_cast<std::int64_t>(num), id});
    }
    return id;
  }
  // The kind is part of the search because the notice that goes back to the asker carries the same
  // request id.
  std::int64_t noticeOf(const std::string& who, std::int64_t requestId) {
    return sqlInt("SELECT id FROM notifications WHERE fbid = ? AND request_id = ? AND kind = '2'",
                  {who, requestId});
  }
  // Takes the receiver, notice, tool, count and request separately, although a real notice ties
  // them together, so that a test can make a single one disagree.
  Reply sendTool(const std::string& who, const std::string& to, std::int64_t notiid, int toolid,
                 int num, std::int64_t requestId) {
    return get("/send-tool.php?force&fbid=" + who + "&fbfirstname=x&friendid=" + to +
                   "&notiid=" + std::to_string(notiid) + "&toolid=" + std::to_string(toolid) +
                   "&num=" + std::to_string(num) + "&requestid=" + std::to_string(requestId),
               login(who));
  }
};

TEST_F(NotificationEndpointsTest, WaterGoesOncePerFriendAndDayAndLeavesANotice) {
  EXPECT_EQ(list(), json::array());
  auto sent = water(four, player).json();
  EXPECT_EQ(sent["me"]["coin"], 2310) << "the sender's balance after";
  sent.erase("me");
  EXPECT_EQ(sent, (json{{"status", "true"}, {"coin", 10}}));
  EXPECT_EQ(coins(four), 2310);
  const auto again = water(four, player).json();
  EXPECT_EQ(again["status"], "false");
  EXPECT_EQ(again["coin"], 0);
  EXPECT_EQ(coins(four), 2310);
  // The player had already sent water to 3 today; to 4 it may go.
  EXPECT_EQ(water(player, three).json()["status"], "false");
  EXPECT_EQ(water(player, four).json()["status"], "true");

  const auto notices = list();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (json{{"notiid", notices[0]["notiid"]},
                              {"type", "1"},
                              {"friendid", four},
                              {"name", "สุดา"},
                              {"msg", " ส่งน้ำมาให้คุณ 10 หน่วย"}}));
  EXPECT_TRUE(notices[0]["notiid"].is_number_integer());

  // A new Thai day, a new gift.
  advanceHours(24);
  EXPECT_EQ(water(four, player).json()["status"], "true");
  ASSERT_EQ(list().size(), 2u);
  EXPECT_GT(list()[0]["notiid"], list()[1]["notiid"]) << "newest first";
}

TEST_F(NotificationEndpointsTest, TheGiftLandsOnTheReceiversRunBroughtUpToNow) {
  // 10 hours drain 20 of 4's water (30 at the start); the gift adds 10 to what is left.
  advanceHours(10);
  ASSERT_EQ(water(player, four).json()["status"], "true");
  // The drain is settled up to the moment of the gift and the time stored with it. With the old
  // time kept, the next load would take the same 10 hours off again.
  EXPECT_EQ(sqlInt("SELECT run_updated_at FROM players WHERE fbid = ?", {four}), clock_->nowMs());
  // 30 - 20 + 10 = 20. Rounding comes before the cast because a cast that truncates would turn a
  // stored 19.99 into 19.
  EXPECT_EQ(sqlInt("SELECT CAST(ROUND(water) AS INTEGER) FROM players WHERE fbid = ?", {four}), 20);
  EXPECT_EQ(call("load-my-data.php", four)["water"], 20);

  // Never above 100.
  sql("UPDATE players SET water = 99, run_updated_at = ? WHERE fbid = ?", {clock_->nowMs(), five});
  // 99 + 10 would make 109, so the cap has to act. The run was stamped with the current time
  // above, so no drain lowers the 99 first.
  ASSERT_EQ(water(player, five).json()["status"], "true");
  EXPECT_EQ(sqlInt("SELECT CAST(water AS INTEGER) FROM players WHERE fbid = ?", {five}), 100);
}

TEST_F(NotificationEndpointsTest, WaterGoesOnlyToAFriendWhoPlays) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {four, five},                    // not friends
           {player, player},                // oneself
           {player, "abc"},                 // not an id
           {player, "100000000000015"}}) {  // a friend who does not play
    EXPECT_EQ(water(from, to).status, 400) << from << " to " << to;
  }
  // The friendid is left out altogether, which is bad input like a malformed one.
  EXPECT_EQ(get("/send-water.php?force&fbid=" + std::string(player), login(player)).status, 400);
  // Neither a notice nor a coin may come from a refused gift, so the check covers the whole table
  // and not one player's list.
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM notifications"), 0);
  EXPECT_EQ(coins(player), 1500);
}

TEST_F(NotificationEndpointsTest, ConcurrentGiftsToOneFriendPayOnce) {
  // Signed in once before the threads start; they share this token and go straight to the gift.
  const std::string token = login(player);
  std::atomic<int> paid{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      const Reply r = get("/send-water.php?force&fbid=" + std::string(player) +
                              "&fbname=x&fbfirstname=x&friendid=" + four,
                          token);
      // The threads just count successes; the assertions wait until after the joins, when the
      // total is final.
      if (r.json()["status"] == "true") ++paid;
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(paid, 1);
  // 1500 + 10: seven of the eight gifts were refused without paying, and the single notice below
  // shows that they left no row either.
  EXPECT_EQ(coins(player), 1510);
  EXPECT_EQ(list(four).size(), 1u);
}

TEST_F(NotificationEndpointsTest, APlayerDeletesOnlyTheirOwn) {
  ASSERT_EQ(water(four, player).json()["status"], "true");
  ASSERT_EQ(water(player, four).json()["status"], "true");
  const std::int64_t mine = list()[0]["notiid"];
  const std::int64_t theirs = list(four)[0]["notiid"];

  // A well-formed id of someone else's notice gets status "false", the same answer as an id
  // already deleted, and the notice stays with its owner.
  EXPECT_EQ(call("delete-notification.php", player,
                 "&notiid=" + std::to_string(theirs) + "&requestid=0")["status"],
            "false");
  EXPECT_EQ(list(four).size(), 1u);
  EXPECT_EQ(call("delete-notification.php", player,
                 "&notiid=" + std::to_string(mine) + "&requestid=0")["status"],
            "true");
  EXPECT_EQ(list(), json::array());
  EXPECT_EQ(call("delete-notification.php", player,
                 "&notiid=" + std::to_string(mine) + "&requestid=0")["status"],
            "false");
  // Both ids must be present and notiid must be a number, even though requestid is 0 for a water
  // notice.
  for (const char* bad : {"&requestid=0", "&notiid=x&requestid=0", "&notiid=1"}) {
    EXPECT_EQ(get("/delete-notification.php?force&fbid=" + std::string(player) + bad, login(player))
                  .status,
              400)
        << bad;
  }
}

TEST_F(NotificationEndpointsTest, ARequestShowsItsToolAndTheSentToolsComeBackAsANotice) {
  const std::int64_t id = request(three, 3, 1, {player});
  const auto notices = list();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]["type"], "2");
  EXPECT_EQ(notices[0]["friendid"], three);
  EXPECT_EQ(notices[0]["name"], "วิชัย");
  EXPECT_EQ(notices[0]["tool"],
            (json{{"toolid", 3}, {"num", 1}, {"pic", "images/special/03.png"}, {"requestid", id}}));
  const std::string tool = sharedContent().tool(3)->name;
  EXPECT_EQ(notices[0]["msg"], " ขอ" + tool + " 1 ชิ้นไปทำภารกิจ");

  auto sent = sendTool(player, three, notices[0]["notiid"], 3, 1, id).json();
  sent.erase("me");
  EXPECT_EQ(sent, (json{{"status", "true"}, {"coin", 20}}));
  EXPECT_EQ(held(player, 3), 0);
  EXPECT_EQ(held(three, 3), 1);
  EXPECT_EQ(coins(player), 1520);
  EXPECT_EQ(list(), json::array()) << "the answered request leaves the list";
  const auto back = list(three);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]["type"], "3");
  EXPECT_EQ(back[0]["friendid"], player);
  EXPECT_EQ(back[0]["name"], "สมชาย");
  EXPECT_EQ(back[0]["msg"], " ส่ง" + tool + " 1 ชิ้นมาให้แล้ว");
  EXPECT_EQ(back[0]["tool"]["requestid"], id);
}

TEST_F(NotificationEndpointsTest, TooFewToolsOrAServedRequestKeepRowAndCoins) {
  const std::int64_t id = request(three, 3, 2, {player, four});
  // The player holds one floss of the two asked for.
  EXPECT_EQ(sendTool(player, three, noticeOf(player, id), 3, 2, id).json()["status"], "false");
  give(four, 3, 2);
  const auto fourNotice = noticeOf(four, id);
  EXPECT_EQ(sendTool(four, three, fourNotice, 3, 2, id).json()["status"], "true");
  // The same send again, as after a lost reply: already served, nothing moves twice.
  EXPECT_EQ(sendTool(four, three, fourNotice, 3, 2, id).json()["status"], "dup");
  EXPECT_EQ(held(three, 3), 2);
  give(player, 3, 5);
  // The player now holds 1 + 5 = 6 and could afford the two, so "dup" can only come from the
  // request being served by 4.
  EXPECT_EQ(sendTool(player, three, noticeOf(player, id), 3, 2, id).json()["status"], "dup");
  EXPECT_EQ(held(player, 3), 6);
  EXPECT_EQ(coins(player), 1500);
  // The player's notice of the request is still listed: neither 4's answer nor the player's late
  // one removes it.
  EXPECT_EQ(list().size(), 1u);
  EXPECT_EQ(held(three, 3), 2);
}

// Two requests cross here: 3 asks 4, and 4 asks the player. The one valid send for the player
// would be one of tool 3 to 4, with `notice` and `other`; the cases depart from that.
TEST_F(NotificationEndpointsTest, ToolsGoOnlyForARequestMadeToTheSender) {
  const std::int64_t id = request(three, 3, 1, {four});
  const std::int64_t other = request(four, 3, 1, {player});
  const std::int64_t notice = noticeOf(player, other);
  // With 6 in hand a shortage cannot be the reason for a refusal, even for the case that sends 3.
  give(player, 3, 5);
  struct Case {
    const char* name;
    std::string to;
    std::int64_t notiid;
    int toolid, num;
    std::int64_t requestId;
  } cases[] = {
      {"a request made to another friend", three, noticeOf(four, id), 3, 1, id},
      {"the request of another notice", three, notice, 3, 1, id},
      {"to someone other than the asker", three, notice, 3, 1, other},
      {"another tool", four, notice, 1, 1, other},
      {"another count", four, notice, 3, 3, other},
      {"a notice that is not there", four, notice + 100, 3, 1, other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sendTool(player, c.to, c.notiid, c.toolid, c.num, c.requestId).status, 400) << c.name;
  // The six refusals moved nothing: 1 + 5 are still with the player, and neither asker received
  // any.
  EXPECT_EQ(held(player, 3), 6);
  EXPECT_EQ(held(three, 3) + held(four, 3), 0);
}

TEST_F(NotificationEndpointsTest, TwoFriendsServingOneRequestAtOnceMoveTheToolsOnce) {
  const std::int64_t id = request(three, 3, 2, {player, four});
  // Together with the one floss held at the start this makes 2, so either friend alone can fill
  // the request and either may win.
  give(player, 3, 1);
  give(four, 3, 2);
  const std::int64_t mine = noticeOf(player, id), theirs = noticeOf(four, id);
  // Signed in beforehand, so the threads only read the tokens.
  login(player);
  login(four);
  // One slot per thread, sized beforehand, so the two writes need no lock.
  std::vector<std::string> answers(2);
  std::thread a([&] { answers[0] = sendTool(player, three, mine, 3, 2, id).json()["status"]; });
  std::thread b([&] { answers[1] = sendTool(four, three, theirs, 3, 2, id).json()["status"]; });
  a.join();
  b.join();
  // Which thread wins is open; sorting puts "dup" before "true" either way.
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"dup", "true"}));
  EXPECT_EQ(held(three, 3), 2);
  EXPECT_EQ(held(player, 3) + held(four, 3), 2) << "one of the two gave its two";
  // The sum is compared because the winner is not known: 1500 + 2300 at the start and a single
  // payment of 20.
  EXPECT_EQ(coins(player) + coins(four), 1500 + 2300 + 20);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM notifications WHERE kind = '3'"), 1);
}

TEST_F(NotificationEndpointsTest, AFriendsRunIsShownToTheirFriendsOnly) {
  // Adds no fbid of its own, so a test can leave it out, pass it along or omit the friend.
  auto load = [&](const std::string& who, const std::string& query) {
    return get("/load-friend-data.php?force" + query, login(who));
  };
  // The token says who asks; the app names only the friend.
  const auto r = load(player, "&friendid=" + four).json();
  EXPECT_EQ(r["status"], "true");
  EXPECT_EQ(r["chaid"], "5");
  EXPECT_EQ(r["zoneid"], "1");
  // 4 is on the seventh stretch of zone 1: index 6 of the route is where it starts, index 7 where
  // it ends, and index 6 of stretchKm is its length.
  EXPECT_EQ(r["provinceid"], sharedContent().zone(1)->route[6]);
  EXPECT_EQ(r["provincestart"], sharedContent().province(r["provinceid"])->name);
  EXPECT_EQ(r["provinceend"], sharedContent().province(sharedContent().zone(1)->route[7])->name);
  EXPECT_TRUE(r["currentrun"].is_number());
  EXPECT_EQ(r["endrun"], sharedContent().zone(1)->stretchKm[6]);
  // An fbid that matches the token is accepted too, though not needed.
  EXPECT_EQ(load(player, "&fbid=" + std::string(player) + "&friendid=" + four).status, 200);

  EXPECT_EQ(load(four, "&friendid=" + five).status, 400) << "not friends";
  EXPECT_EQ(load(player, "&friendid=" + std::string(player)).status, 400);
  // An empty token is answered with 401 before friendship matters; the refusals around it are
  // signed in and get 400.
  EXPECT_EQ(get("/load-friend-data.php?force&friendid=" + four, "").status, 401);
  EXPECT_EQ(load(player, "").status, 400);
  // A friend without a runner has no run to show yet.
  EXPECT_EQ(load(player, "&friendid=" + thirteen).json()["status"], "false");
}

}  // namespace
}  // namespace lumora::server::testing
