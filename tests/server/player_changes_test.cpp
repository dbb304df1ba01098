// The history of a player's record that the operator console shows: each change the game makes
// is written where it is stored, at the request's time, and a refusal writes none.
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

class PlayerChangesTest : public ServerTest {
 protected:
  // The game's changes of the demo player after the change `fromId`, as "at what".
  std::vector<std::string> changesSince(std::int64_t fromId) {
    std::vector<std::string> out;
    inTransaction(server_->storage(), TxMode::Read, [&](Transaction& tx) {
      out.clear();
      for (const Row& r : tx.query("SELECT at, what FROM player_changes WHERE id > ? AND "
                                   "fbid = ? AND who = 'game' ORDER BY id",
                                   {fromId, std::string(player)}))
        out.push_back(std::to_string(r.integer(0)) + " " + r.text(1));
    });
    return out;
  }
  std::int64_t lastId() { return sqlInt("SELECT COALESCE(MAX(id), 0) FROM player_changes"); }
};

TEST_F(PlayerChangesTest, APurchaseIsRecordedAtTheRequestsTime) {
  advanceHours(5);
  const std::string now = std::to_string(startMs + 5 * 3600 * 1000LL);
  const std::int64_t before = lastId();
  EXPECT_EQ(call("buy-tool.php", player, "&toolid=2")["status"], "true");
  EXPECT_EQ(changesSince(before),
            (std::vector<std::string>{now + " coins 1500 -> 1380", now + " tool 2: 0 -> 1"}));
}

TEST_F(PlayerChangesTest, ARefusalRecordsNothing) {
  sql("UPDATE players SET coins = 10 WHERE fbid = ?", {std::string(player)});
  const std::int64_t before = lastId();
  EXPECT_EQ(call("buy-tool.php", player, "&toolid=2")["status"], "false");
  EXPECT_EQ(call("send-donate.php", player, "&toolid=1&num=50")["status"], "false");
  EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(PlayerChangesTest, ADonationTakesTheToolsInOneChange) {
  const std::int64_t before = lastId();
  EXPECT_EQ(call("send-donate.php", player, "&toolid=1&num=2")["status"], "true");
  EXPECT_EQ(changesSince(before),
            (std::vector<std::string>{std::to_string(startMs) + " tool 1: 2 -> 0"}));
}

}  // namespace
}  // namespace lumora::server::testing
