// Donations that meet: the campaign's total is no one row they all change, and a write that
// meets other transactions in every round is told to come back, never answered as a fault.
#include <atomic>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// Each donation asks for exactly one piece, so the count of "true" replies can be compared
// directly with the rise in the total. That total is read through load-donate.php, as a player
// would see it, not from a table.
class ContentionTest : public ServerTest {
 protected:
  std::string donate(const std::string& fbid, int toolid) const {
    return "/send-donate.php?force&fbid=" + fbid + "&toolid=" + std::to_string(toolid) + "&num=1";
  }
  std::int64_t total() { return call("load-donate.php", player, "&page=1")["donateall"]; }
};

TEST_F(ContentionTest, DonationsOfManyPlayersAtOnceAddUpWithoutTouchingTheCampaignRow) {
  const std::int64_t before = total();
  const std::int64_t campaignRow = sqlInt("SELECT donated FROM campaign WHERE id = 1");
  const std::vector<std::string> players = {player, "100000000000003", "100000000000004",
                                            "100000000000005"};
  for (const std::string& p : players) {
    // Sixteen clients over four players make four clients a player, and four times five donations
    // use up exactly the 20 pieces set here. With fewer, some donations would be refused for want
    // of tools, not for contention.
    sql("INSERT INTO player_tools (fbid, toolid, num) VALUES (?, 7, 20) "
        "ON CONFLICT (fbid, toolid) DO UPDATE SET num = 20",
        {p});
    // The threads only look tokens up with at(), which throws for an unknown key, so each player
    // signs in before the first thread starts.
    login(p);
  }
  std::atomic<int> done{0}, faults{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 16; ++i) {
    clients.emplace_back([&, i] {
      const std::string& p = players[static_cast<std::size_t>(i) % players.size()];
      for (int n = 0; n < 5; ++n) {
        const Reply r = get(donate(p, 7), tokens_.at(p));
        // A 503 counts as a fault here too: under this load each write has to get through, not
        // merely be turned away politely.
        if (r.status >= 500) ++faults;
        if (r.status == 200 && r.json()["status"] == "true") ++done;
      }
    });
  }
  for (auto& c : clients)
    c.join();
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(done, 80);
  EXPECT_EQ(total(), before + 80);
  // The total rose by 80 while this column stayed put, so donations are added up from somewhere
  // other than this row.
  EXPECT_EQ(sqlInt("SELECT donated FROM campaign WHERE id = 1"), campaignRow);
}

TEST_F(ContentionTest, AWriteThatMeetsOthersInEveryRoundIsAnswered503) {
  if (!database_->postgres()) GTEST_SKIP() << "PostgreSQL only: it gives up transactions that meet";
  // Every donation is given up as if another transaction had got there first.
  sql("CREATE FUNCTION always_meets() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "RAISE EXCEPTION 'met another transaction' USING ERRCODE = '40001'; END $$");
  // The trigger raises 40001, PostgreSQL's serialization failure, on each insert into donations,
  // so trying the transaction again can never succeed.
  sql("CREATE TRIGGER always_meets BEFORE INSERT ON donations FOR EACH ROW "
      "EXECUTE FUNCTION always_meets()");
  const std::int64_t held =
      sqlInt("SELECT num FROM player_tools WHERE fbid = ? AND toolid = 1", {std::string(player)});
  LoopbackClient client(port());
  const auto r = client.request({.target = donate(player, 1), .token = login(player)});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 503) << r->body;
  EXPECT_EQ(r->retryAfter, "1");
  EXPECT_EQ(r->json()["status"], "false");
  // The count held must equal the one read before the request: taking the tool and recording the
  // donation stand or fall together.
  EXPECT_EQ(
      sqlInt("SELECT num FROM player_tools WHERE fbid = ? AND toolid = 1", {std::string(player)}),
      held)
      << "nothing of it kept";
}

}  // namespace
}  // namespace lumora::server::testing
