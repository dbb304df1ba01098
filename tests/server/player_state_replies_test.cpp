#include <functional>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

// Every reply that changes the player's coins or tools, and those the app reads its held counts
// beside, carries "me": the coins, the held tools and the daily flag exactly as the member check
// would give them right after.
class PlayerStateRepliesTest : public ServerTest {
 protected:
  json memberState() {
    const json member = call("check-member.php", player);
    return {{"coin", member["coin"]}, {"tool", member["tool"]}, {"daily", member["daily"]}};
  }
};

struct Row {
  const char* name;
  const char* endpoint;
  const char* rest;
  const char* status;  // the reply's own status, which "me" comes with
  std::function<void()> before;
};

TEST_F(PlayerStateRepliesTest, TheRepliesCarryThePlayersStateAsTheMemberCheckGivesIt) {
  const std::string me = player;
  const std::vector<Row> rows = {
      {"the daily prize", "load-daily.php", "", "true", {}},
      {"a purchase", "buy-tool.php", "&price=1&toolid=3", "true", {}},
      {"a surprise reward", "send-blink.php", "&blinkid=1", "true",
       [&] { sql("UPDATE players SET blink_hours = 6 WHERE fbid = ?", {me}); }},
      {"a check-in", "send-checkin.php", "&provinceid=4&checkinid=4", "true",
       [&] { advanceHours(2.2); }},
      {"an item used", "use-special.php", "&toolid=9", "true", {}},
      {"a card shared", "share-success.php", "&provinceid=2&stype=job", "true", {}},
      {"an invite that pays", "add-invite-friend.php", "&request_ids=200000000000001", "true", {}},
      {"water sent",
       "send-water.php",
       "&friendid=100000000000004&fbname=x&fbfirstname=x",
       "true",
       {}},
      {"a donation", "send-donate.php", "&toolid=1&num=1", "true", {}},
      {"a donation of more than held", "send-donate.php", "&toolid=1&num=50", "false", {}},
      {"a purchase the coins do not cover", "buy-tool.php", "&price=1&toolid=3", "false",
       [&] { sql("UPDATE players SET coins = 10 WHERE fbid = ?", {me}); }},
      {"the run data", "load-my-data.php", "", "true", {}},
      {"the bag", "load-bag.php", "&page=1&type=1&obj=4", "true", {}},
      {"a mission", "load-mission.php", "&provinceid=4", "true", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.before) row.before();
    const json reply = call(row.endpoint, player, row.rest);
    EXPECT_EQ(reply["status"], row.status);
    EXPECT_EQ(reply["me"], memberState());
  }
  // The rows changed what they say they change.
  EXPECT_EQ(call("check-member.php", player)["daily"], "false");
}

TEST_F(PlayerStateRepliesTest, TheDonationListCarriesThePlayersState) {
  const json reply = call("load-donate.php", player, "&page=1");
  EXPECT_EQ(reply["me"], memberState());
  EXPECT_EQ(reply["me"]["tool"].size(), 3u);
}

}  // namespace
}  // namespace lumora::server::testing
