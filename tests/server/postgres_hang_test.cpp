// A PostgreSQL that stops answering (stopped, or the road to it swallowing every packet): the
// requests that need it are answered 503 within the server's wait, and what needs no database
// is answered as ever; once it answers again, so does the server.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "postgres_relay.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

class PostgresHangTest : public ServerTest {
 protected:
  void configure(ServerOptions& options) override {
    if (!database_->postgres()) return;
    const auto host = options.dbPath.find("host=");
    const auto end = options.dbPath.find('&', host);
    const std::string socketDir = options.dbPath.substr(host + 5, end - host - 5);
    // A short folder: a Unix socket's path has room for about a hundred characters.
    relay_ = std::make_unique<PostgresRelay>(
        std::filesystem::temp_directory_path() / ("lumora-relay-" + std::to_string(::getpid())),
        socketDir);
    options.dbPath = relay_->address(options.dbPath);
    // Short, so that the test is quick, yet long enough for a loaded machine's requests.
    options.databaseWait = std::chrono::milliseconds(2000);
    options.http.threads = 2;
  }
  void TearDown() override {
    if (relay_) relay_->resume();
    ServerTest::TearDown();
    relay_.reset();
  }
  std::optional<Reply> ask(const std::string& target, const std::string& token = "") {
    return LoopbackClient(port()).request({.target = target, .token = token}, 10000);
  }
  std::unique_ptr<PostgresRelay> relay_;
};

TEST_F(PostgresHangTest, AHungDatabaseIsAnswered503WhileWhatNeedsNoneIsAnswered) {
  if (!database_->postgres()) GTEST_SKIP() << "PostgreSQL only";
  const std::string token = login(player);
  const std::string member = "/check-member.php?force&fbid=" + std::string(player);
  const std::string buy = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=1";
  ASSERT_EQ(ask(member, token)->status, 200);

  relay_->hang();
  // More clients than the server has HTTP threads, each waiting on the database.
  std::atomic<int> answered503{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 8; ++i) {
    clients.emplace_back([&, i] {
      const auto r = ask(i % 2 ? buy : member, token);
      if (r && r->status == 503 && !r->retryAfter.empty()) ++answered503;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (const char* target : {"/", "/images/coin.png"}) {
    SCOPED_TRACE(target);
    const auto r = ask(target);
    ASSERT_TRUE(r) << "no answer while the database hangs";
    EXPECT_EQ(r->status, 200);
  }
  for (auto& c : clients)
    c.join();
  EXPECT_EQ(answered503, 8) << "each told to come back, none left waiting";

  relay_->resume();
  // The sessions the server gave up still run what the relay held for them until they see their
  // client gone, holding the player's lock a moment: the requests after are answered again once
  // those are over, without the server being restarted.
  for (const std::string& target : {member, buy}) {
    SCOPED_TRACE(target);
    std::optional<Reply> again;
    for (int i = 0; i < 25 && !(again && again->status == 200); ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      again = ask(target, token);
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200) << again->body;
  }
}

}  // namespace
}  // namespace lumora::server::testing
