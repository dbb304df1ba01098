// lumora-server killed in the middle of a write load, and started on a database it may not write.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "loopback_client.hpp"
#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// The program on a database of the caller's, its output in files beside it.
class ServerProcess {
 public:
  // `asNobody`: a root caller drops to nobody first, since root writes any file.
  ServerProcess(const std::filesystem::path& dir, bool asNobody = false) : dir_(dir) {
    std::vector<std::string> argv = {
        LUMORA_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", (dir / "lumora.db").string(),
        "--demo"};
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    // A run before on this folder left its own port in these.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
      std::vector<char*> raw;
      for (auto& a : argv)
        raw.push_back(a.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
  }
  ~ServerProcess() {
    if (running()) kill(pid_, SIGKILL);
    reap();
  }

  // The port once it says it listens; 0 when it stopped or did not within 10 s.
  unsigned short port() {
    for (int i = 0; i < 1000; ++i) {
      const std::string said = read("out");
      const auto at = said.find("127.0.0.1:");
      if (at != std::string::npos && said.find('\n', at) != std::string::npos)
        return static_cast<unsigned short>(std::stoi(said.substr(at + 10)));
      if (!running()) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  // Stops it as an operator would, letting it close the database.
  void stop() {
    kill(pid_, SIGTERM);
    reap();
  }
  void killHard() {
    kill(pid_, SIGKILL);
    reap();
  }
  // How it ended: the exit code, or 128 plus the signal that ended it; -1 while it runs.
  int waitEnd(int ms) {
    for (int waited = 0; waited <= ms && running(); waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return running() ? -1 : status_;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  bool running() {
    if (status_ >= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  void reap() {
    if (status_ >= 0) return;
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-crash-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string db() const { return (dir_ / "lumora.db").string(); }
  std::int64_t storedInt(const std::string& query) const {
    SqliteStorage storage(db());
    auto tx = storage.begin(TxMode::Read);
    const auto row = tx->queryOne(query, {std::string(player)});
    return row ? row->integer(0) : -1;
  }

  std::filesystem::path dir_;
};

std::string signIn(unsigned short port) {
  const Reply r =
      httpGet(port, "/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" +
                        std::string(player));
  return nlohmann::json::parse(r.body, nullptr, false).value("access_token", "");
}

TEST_F(CrashSafetyTest, AKillMidLoadLosesNoAcknowledgedPurchase) {
  {
    // Seeds the demo world, then makes the player rich enough to buy all along.
    ServerProcess first(dir_);
    ASSERT_NE(first.port(), 0) << first.read("err");
  }
  const std::string held =
      "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 1";
  {
    SqliteStorage storage(db());
    auto tx = storage.begin(TxMode::Write);
    tx->execute("UPDATE players SET coins = 100000000 WHERE fbid = ?", {std::string(player)});
    tx->commit();
  }
  const std::int64_t heldAtStart = storedInt(held);
  std::int64_t acknowledged = 0;
  constexpr int kills = 5, clients = 4;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    ServerProcess server(dir_);
    const unsigned short port = server.port();
    ASSERT_NE(port, 0) << server.read("err");
    const std::string token = signIn(port);
    ASSERT_FALSE(token.empty());
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&] {
        // Tool 1 costs 100; every "true" is a purchase the server has acknowledged.
        try {
          LoopbackClient client(port);
          while (!stop) {
            const auto r = client.request(
                {.target = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=1",
                 .token = token});
            if (!r) return;  // the server is gone
            if (r->status == 200 && r->body.find("\"status\":\"true\"") != std::string::npos)
              ++done;
          }
        } catch (const std::exception&) {
          // gone before this client connected
        }
      });
    }
    // Killed once the load is well under way, at a moment that varies with the round.
    while (done < 20 + 15 * round)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.killHard();
    stop = true;
    for (auto& t : threads)
      t.join();
    acknowledged += done;

    // The database opens and checks, and holds every purchase acknowledged, paid for.
    {
      SqliteStorage storage(db());
      auto tx = storage.begin(TxMode::Read);
      EXPECT_EQ(tx->queryOne("PRAGMA integrity_check")->text(0), "ok");
    }
    const std::int64_t bought = storedInt(held) - heldAtStart;
    EXPECT_GE(bought, acknowledged);
    // At most the requests in flight at the kill were done without their reply.
    EXPECT_LE(bought, acknowledged + clients * (round + 1));
    EXPECT_EQ(storedInt("SELECT coins FROM players WHERE fbid = ?"), 100000000 - 100 * bought);
  }
  // And it serves again on what the kills left.
  ServerProcess after(dir_);
  const unsigned short port = after.port();
  ASSERT_NE(port, 0) << after.read("err");
  const Reply r =
      httpGet(port, "/check-member.php?force&fbid=" + std::string(player), signIn(port));
  EXPECT_EQ(r.status, 200) << r.body;
  RecordProperty("acknowledged", static_cast<int>(acknowledged));
}

TEST_F(CrashSafetyTest, ADatabaseItMayNotWriteIsAClearErrorNotACrash) {
  {
    ServerProcess first(dir_);
    ASSERT_NE(first.port(), 0) << first.read("err");
    first.stop();
  }
  ASSERT_FALSE(std::filesystem::exists(db() + "-wal")) << "closed with its journal folded in";
  std::filesystem::permissions(db(), std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  ServerProcess server(dir_, true);
  const int end = server.waitEnd(10000);
  ASSERT_NE(end, -1) << "it served on a database it may not write";
  EXPECT_GT(end, 0);
  EXPECT_LT(end, 128) << "it stopped on a signal: " << server.read("err");
  EXPECT_NE(server.read("err").find("lumora.db"), std::string::npos)
      << "the message names the database: " << server.read("err");
}

}  // namespace
}  // namespace lumora::server::testing
