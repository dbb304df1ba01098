// PostgreSQL's notices reach the server's own log in its format, and a normal day's requests
// cause none: a ROLLBACK sent where no transaction was open once wrote a warning per donation.
#include <fstream>
#include <string>
#include <vector>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

class PostgresNoticeTest : public ServerTest {
 protected:
  void configure(ServerOptions& options) override {
    logFile_ = (dir_ / "server.log").string();
    options.log = std::make_shared<LogSink>(LogOptions{LogFormat::Json, false, logFile_});
    // As the server's main does: whatever is written to standard error becomes a log line.
    options.log->captureStandardError();
  }

  // The log's lines that tell of the database's notices.
  std::vector<nlohmann::json> notices() const {
    std::vector<nlohmann::json> found;
    std::ifstream in(logFile_);
    for (std::string line; std::getline(in, line);) {
      auto entry = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(entry.is_discarded()) << "not a JSON line: " << line;
      if (entry.is_discarded()) continue;
      if (entry.value("message", "").rfind("postgresql: ", 0) == 0) found.push_back(entry);
    }
    return found;
  }

  std::string logFile_;
};

TEST_F(PostgresNoticeTest, NoticesGoToTheServerLogAndNormalRequestsCauseNone) {
  if (!database_->postgres()) GTEST_SKIP() << "PostgreSQL only";
  // Reads, writes, reads that turn into writes, and requests refused halfway.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(call("buy-tool.php", player, "&toolid=1")["status"], "true");
    EXPECT_EQ(call("send-donate.php", player, "&toolid=1&num=1")["status"], "true");
    EXPECT_EQ(call("send-donate.php", player, "&toolid=1&num=999")["status"], "false");
    call("load-donate.php", player, "&page=1");
    call("check-member.php", player);
    call("ranking.php", player, "&type=1");
  }
  const auto early = notices();
  EXPECT_TRUE(early.empty()) << early.front().dump();

  sql("DO $$ BEGIN RAISE WARNING 'the disk is nearly full'; END $$");
  const auto found = notices();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["message"], "postgresql: WARNING:  the disk is nearly full");
  EXPECT_TRUE(found[0].contains("time"));
  EXPECT_EQ(found[0]["level"], "warning");
}

}  // namespace
}  // namespace lumora::server::testing
