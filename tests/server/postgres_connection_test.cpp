// A server whose PostgreSQL connections were all cut, as a restart of the database cuts them,
// answers the next requests on new ones instead of failing one request per pooled connection.
#include <chrono>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using PostgresConnectionTest = ServerTest;

TEST_F(PostgresConnectionTest, CutConnectionsAreReplacedWithoutAFailedRequest) {
  if (!database_->postgres()) GTEST_SKIP() << "PostgreSQL only";
  const std::string buy = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=1";
  const std::string member = "/check-member.php?force&fbid=" + std::string(player);
  const std::string token = login(player);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(get(member, token).status, 200);
    ASSERT_EQ(get(buy, token).status, 200);
  }
  database_->cutConnections();
  // The backends end on the signal, a moment after it is sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(get(member, token).status, 200);
    const Reply bought = get(buy, token);
    EXPECT_EQ(bought.status, 200) << bought.body;
  }
}

}  // namespace
}  // namespace lumora::server::testing
