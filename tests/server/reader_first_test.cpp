// Requests that usually change nothing answer as readers: with the database's one writer held
// elsewhere, a repeat or a refusal still answers at once and leaves the data as it was.
#include "loopback_client.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// A registration form that passes every field's check.
std::string registrationBody() {
  std::string body = "fbid=" + std::string(player) + "&gender=&code1=&code2=&code3=";
  for (const char* key :
       {"fbname", "fbfirstname", "firstname", "lastname", "work", "email", "phone", "number", "moo",
        "village", "building", "soi", "road", "tambon", "amphoe", "province", "postcode"}) {
    body += std::string("&") + key + "=x";
  }
  return body + "&birthday=1990-01-01";
}

class ReaderFirstTest : public ServerTest {};

TEST_F(ReaderFirstTest, RepeatsAndRefusalsAnswerWhileTheWriterIsBusy) {
  const std::string me = "?force&fbid=" + std::string(player);
  const std::string token = login(player);
  const std::string shareTarget = "/share.php" + me + "&provinceid=2&questionid=23&stype=knowledge";
  // The first share writes; the repeat answers with its id.
  const std::string shared = get(shareTarget, token).body;
  ASSERT_EQ(shared.rfind("Y|", 0), 0u) << shared;
  // The player's first request of the day reads the friend list, which writes.
  call("check-member.php", player);

  struct Case {
    const char* what;
    Request request;
    std::string body;  // the whole reply expected
  };
  const std::vector<Case> cases = {
      {"a card shared again", {.target = shareTarget, .token = token}, shared},
      {"a second registration",
       {.method = "POST",
        .target = "/register.php?force=0",
        .token = token,
        .body = registrationBody(),
        .form = true},
       R"({"status":"false"})"},
      {"a mission without its tools",
       {.target = "/send-mission.php" + me + "&provinceid=4&missionid=4&tool1=&tool2=&tool3=",
        .token = token},
       R"({"status":"false"})"},
      {"a help request naming no friend",
       {.method = "POST",
        .target = "/request-tool.php?force=0",
        .token = token,
        .body = "fbid=" + std::string(player) + "&toolid=2&num=1&provinceid=4&missionid=4",
        .form = true},
       R"({"status":"false"})"},
      {"a donation of more than held",
       {.target = "/send-donate.php" + me + "&toolid=1&num=50", .token = token},
       R"({"status":"false"})"},
  };
  const std::int64_t shares = sqlInt("SELECT COUNT(*) FROM shares");
  const std::int64_t coins = sqlInt("SELECT coins FROM players WHERE fbid = ?", {player});
  {
    auto busy = server_->storage().begin(TxMode::Write);
    for (const Case& c : cases) {
      LoopbackClient client(port());
      const auto r = client.request(c.request, 5000);
      ASSERT_TRUE(r) << c.what << ": waited for the writer";
      EXPECT_EQ(r->status, 200) << c.what;
      // The player's state that a refusal may carry is another test's concern.
      auto body = nlohmann::json::parse(r->body, nullptr, false);
      if (body.is_object()) {
        body.erase("me");
        EXPECT_EQ(body, nlohmann::json::parse(c.body)) << c.what;
      } else {
        EXPECT_EQ(r->body, c.body) << c.what;
      }
    }
  }
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM shares"), shares);
  EXPECT_EQ(sqlInt("SELECT coins FROM players WHERE fbid = ?", {player}), coins);
}

TEST_F(ReaderFirstTest, ADayOldFriendListThatIsUnchangedIsNotWrittenAgain) {
  const std::int64_t friends = call("load-thumb.php", player, "&obj=100")["thumb"].size();
  const std::int64_t syncedOn = sqlInt("SELECT day FROM friend_sync WHERE fbid = ?", {player});
  advanceHours(24);
  const std::string token = login(player);
  {
    auto busy = server_->storage().begin(TxMode::Write);
    LoopbackClient client(port());
    const auto r = client.request(
        {.target = "/notification.php?force&fbid=" + std::string(player), .token = token}, 5000);
    ASSERT_TRUE(r) << "the day's first request waited for the writer";
    EXPECT_EQ(r->status, 200);
  }
  EXPECT_EQ(call("load-thumb.php", player, "&obj=100")["thumb"].size(), friends);
  EXPECT_EQ(sqlInt("SELECT day FROM friend_sync WHERE fbid = ?", {player}), syncedOn);
}

}  // namespace
}  // namespace lumora::server::testing
