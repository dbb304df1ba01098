#include <chrono>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// A second server that trusts the first one's stand-in as its Facebook service, the way a
// server online trusts the Graph API.
class GraphServiceTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    ServerOptions options;
    options.http.port = 0;
    options.http.threads = 2;
    options.dbPath = (dir_ / "other.db").string();
    options.graphUrl = "http://127.0.0.1:" + std::to_string(port()) + "/graph/";
    options.clock = clock_;
    other_ = std::make_unique<Server>(std::move(options), sharedContent());
    other_->start();
  }
  void TearDown() override {
    other_.reset();
    ServerTest::TearDown();
  }
  std::unique_ptr<Server> other_;
};

TEST_F(GraphServiceTest, TokensAndFriendsComeFromTheOutsideService) {
  const std::string token = login(player);
  const std::string target = "/check-member.php?force&fbid=" + std::string(player);
  Reply r = httpGet(other_->port(), target, token);
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.json()["register"], "false");  // this server has no players yet
  EXPECT_EQ(httpGet(other_->port(), target, "LUMforged").status, 401);
  EXPECT_EQ(httpGet(other_->port(), "/check-member.php?force&fbid=" + std::string(newcomer), token)
                .status,
            401);

  // The friend list is read beside the request, never holding it: it is there a moment later.
  const auto friends = [&] {
    auto tx = other_->storage().begin(TxMode::Read);
    return tx->queryOne("SELECT COUNT(*) FROM friends WHERE fbid = ?", {std::string(player)})
        ->integer(0);
  };
  for (int i = 0; i < 500 && friends() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(friends(), 15);
  auto tx = other_->storage().begin(TxMode::Read);
  // With an outside service the stand-in is not offered: it would sign anyone in.
  EXPECT_EQ(httpGet(other_->port(), "/graph/dialog/oauth?client_id=1000000000001", "").status, 404);
  // The token is kept only as a digest.
  EXPECT_FALSE(tx->queryOne("SELECT 1 FROM token_checks WHERE token_hash = ?", {token}));
}

}  // namespace
}  // namespace lumora::server::testing
