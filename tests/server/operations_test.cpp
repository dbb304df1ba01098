// lumora-server as operators run it: probes and figures under load, the log, SIGTERM and SIGHUP,
// backups taken while it serves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopback_client.hpp"
#include "server_process.hpp"
#include "storage/sqlite_storage.hpp"
#include "stored_records.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using namespace std::chrono_literals;

// lumora-server run to its end with these arguments; its exit code and standard error.
struct Ended {
  int code = -1;
  std::string out, err;
};
Ended runToEnd(const std::filesystem::path& dir, std::vector<std::string> args) {
  args.insert(args.begin(), LUMORA_SERVER_EXE);
  const std::string out = (dir / "once.out").string(), err = (dir / "once.err").string();
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(60);  // one that would serve instead of ending is ended all the same
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    lumora::testing::execProgram(std::move(args));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto text = [](const std::string& path) {
    std::ifstream in(path);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128, text(out), text(err)};
}

// The sum of a family's samples whose labels include `having`, as /metrics tells it.
double figure(const std::string& metrics, const std::string& name, const std::string& having = "") {
  double sum = 0;
  std::istringstream lines(metrics);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(name, 0) != 0 ||
        (line.size() > name.size() && line[name.size()] != '{' && line[name.size()] != ' ')) {
      continue;
    }
    if (!having.empty() && line.find(having) == std::string::npos) continue;
    sum += std::stod(line.substr(line.rfind(' ') + 1));
  }
  return sum;
}

// /readyz once the first looks have been taken (within 5 s).
Reply readyOnceStarted(unsigned short port) {
  Reply r;
  for (int i = 0; i < 250; ++i) {
    r = httpGet(port, "/readyz");
    if (r.status == 200) break;
    std::this_thread::sleep_for(20ms);
  }
  return r;
}

std::string metricsOf(unsigned short port) {
  const Reply r = httpGet(port, "/metrics");
  EXPECT_EQ(r.status, 200) << r.body;
  return r.body;
}

// Buys floss (tool 3) for the demo player from several clients until told to stop or the server
// goes; counts what was acknowledged and what went unanswered.
class BuyingLoad {
 public:
  BuyingLoad(unsigned short port, std::string token, int clients) {
    for (int i = 0; i < clients; ++i) {
      threads_.emplace_back([this, port, token] {
        const std::string buy = "/buy-tool.php?force&fbid=" + std::string(player) + "&toolid=3";
        while (!stop_) {
          std::unique_ptr<LoopbackClient> client;
          try {
            client = std::make_unique<LoopbackClient>(port);
          } catch (const std::exception&) {
            return;  // nothing listens any more
          }
          for (int n = 0; n < 20 && !stop_; ++n) {
            const auto reply = client->request({"GET", buy, token, "", false, {}}, 20000);
            if (!reply) {
              ++unanswered_;
              break;
            }
            ++sent_;
            if (reply->status == 200 && reply->json().value("status", "") == "true") ++acked_;
            if (!reply->keepAlive) break;
          }
        }
      });
    }
  }
  ~BuyingLoad() { finish(); }
  void finish() {
    stop_ = true;
    for (auto& t : threads_)
      if (t.joinable()) t.join();
  }
  // Waits until the load has gone on from all sides for a while.
  void waitForAcks(int n) {
    for (int i = 0; i < 1000 && acked_ < n; ++i)
      std::this_thread::sleep_for(10ms);
  }
  int acked() const { return acked_; }
  int sent() const { return sent_; }
  int unanswered() const { return unanswered_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> acked_{0}, sent_{0}, unanswered_{0};
  std::vector<std::thread> threads_;
};

class OperationsTest : public ServerProcessTest {
 protected:
  // Coins enough for every purchase of a load.
  void richPlayer() {
    SqliteStorage storage(db());
    storeSql(storage, "UPDATE players SET coins = 100000000 WHERE fbid = ?", {std::string(player)});
  }
  std::int64_t flossHeld(const std::string& file) {
    SqliteStorage storage(file);
    return heldBy(storage, player, 3);
  }
};

TEST_F(OperationsTest, ProbesAndFiguresAnswerUnderLoadAndTheCountsAddUp) {
  ServerProcess server(
      dir_, false, "",
      {"--access-log", "--log-format", "json", "--log-file", (dir_ / "lumora.log").string()});
  const unsigned short port = server.port();
  ASSERT_NE(port, 0) << server.read("err");
  const std::string token = signIn(port);
  ASSERT_FALSE(token.empty());
  richPlayer();
  ASSERT_EQ(readyOnceStarted(port).status, 200);
  const double before =
      figure(metricsOf(port), "lumora_http_requests_total", "endpoint=\"buy-tool.php\"");
  int sent = 0;
  {
    BuyingLoad load(port, token, 6);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(httpGet(port, "/healthz").status, 200);
      const Reply ready = httpGet(port, "/readyz");
      EXPECT_EQ(ready.status, 200) << ready.body;
      EXPECT_EQ(ready.json().value("storage", ""), "ok");
      EXPECT_EQ(ready.json().value("writer", ""), "ok");
      const std::string m = metricsOf(port);
      EXPECT_GE(figure(m, "lumora_http_connections"), 1);
      std::this_thread::sleep_for(20ms);
    }
    load.waitForAcks(200);
    load.finish();
    EXPECT_EQ(load.unanswered(), 0);
    sent = load.sent();
    const std::string m = metricsOf(port);
    EXPECT_EQ(figure(m, "lumora_http_requests_total", "endpoint=\"buy-tool.php\"") - before,
              load.sent());
    EXPECT_EQ(figure(m, "lumora_http_request_duration_seconds_count", "endpoint=\"buy-tool.php\""),
              before + load.sent());
    EXPECT_GE(figure(m, "lumora_writer_job_duration_seconds_count"), load.acked());
    EXPECT_GE(figure(m, "lumora_campaign_players"), 1);
    // No player's id, token or name in the figures.
    EXPECT_EQ(m.find(player), std::string::npos);
    EXPECT_EQ(m.find(token), std::string::npos);
  }

  // A proxy's request id comes back; without one the server makes its own.
  LoopbackClient client(port);
  const auto echoed =
      client.request({"GET", "/healthz", "", "", false, {{"X-Request-Id", "abc-123"}}});
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->requestId, "abc-123");
  const auto made =
      client.request({"GET", "/healthz", "", "", false, {{"X-Request-Id", "a b\"c"}}});
  ASSERT_TRUE(made);
  EXPECT_TRUE(std::regex_match(made->requestId, std::regex("[0-9a-f]{16}"))) << made->requestId;

  // SIGHUP: the rotated file is let go and a new one takes the lines.
  std::filesystem::rename(dir_ / "lumora.log", dir_ / "lumora.log.1");
  kill(server.pid(), SIGHUP);
  for (int i = 0; i < 200 && !std::filesystem::exists(dir_ / "lumora.log"); ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(httpGet(port, "/healthz").status, 200);
  server.stop();
  EXPECT_EQ(server.waitEnd(0), 0);

  std::ifstream rotated(dir_ / "lumora.log.1"), fresh(dir_ / "lumora.log");
  const std::string oldLog{std::istreambuf_iterator<char>(rotated), {}};
  const std::string newLog{std::istreambuf_iterator<char>(fresh), {}};
  EXPECT_NE(newLog.find("\"endpoint\":\"/healthz\""), std::string::npos) << newLog;
  int buys = 0;
  std::istringstream lines(oldLog + newLog);
  std::string line;
  while (std::getline(lines, line)) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(json.is_object()) << line;
    EXPECT_TRUE(json.contains("time") && json.contains("level")) << line;
    if (json.value("endpoint", "") == "buy-tool.php") {
      ++buys;
      EXPECT_EQ(json.value("request_id", "").size(), 16u) << line;
      EXPECT_TRUE(json.contains("status") && json.contains("duration_ms")) << line;
    }
  }
  EXPECT_EQ(buys, sent);
  // Never a token or a player's id, though every request carried both.
  EXPECT_EQ((oldLog + newLog).find(token), std::string::npos);
  EXPECT_EQ((oldLog + newLog).find(player), std::string::npos);
}

TEST_F(OperationsTest, MetricsAreForLoopbackOrTheTokenAlone) {
  ServerProcess server(dir_, false, "", {"--metrics-token", "figures-only-token"});
  const unsigned short port = server.port();
  ASSERT_NE(port, 0) << server.read("err");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> headers;
    int status;
  } cases[] = {
      {"loopback", {}, 200},
      {"through a proxy", {{"X-Forwarded-For", "203.0.113.9"}}, 401},
      {"through a proxy, Forwarded", {{"Forwarded", "for=203.0.113.9"}}, 401},
      {"through a proxy with the token",
       {{"X-Forwarded-For", "203.0.113.9"}, {"Authorization", "Bearer figures-only-token"}},
       200},
      {"a wrong token",
       {{"X-Forwarded-For", "203.0.113.9"}, {"Authorization", "Bearer figures-only-tokem"}},
       401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackClient client(port);
    const auto r = client.request({"GET", "/metrics", "", "", false, c.headers});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    if (c.status == 200) {
      EXPECT_NE(r->body.find("# TYPE lumora_http_requests_total counter"), std::string::npos);
    }
  }
  // The probes are for the balancer, which comes through no proxy but asks all the same.
  readyOnceStarted(port);
  LoopbackClient client(port);
  const auto ready =
      client.request({"GET", "/readyz", "", "", false, {{"X-Forwarded-For", "1.2.3.4"}}});
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->status, 200);
}

TEST_F(OperationsTest, ReadinessNamesTheServiceThatFailsWhileLivenessHolds) {
  // Nothing listens on the discard port: the Facebook service cannot be reached.
  ServerProcess server(dir_, false, "", {"--graph", "http://127.0.0.1:9/graph/"});
  const unsigned short port = server.port();
  ASSERT_NE(port, 0) << server.read("err");
  Reply ready;
  for (int i = 0; i < 100; ++i) {
    ready = httpGet(port, "/readyz");
    if (ready.json().value("storage", "") == "ok") break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(ready.status, 503);
  EXPECT_EQ(ready.json().value("facebook", ""), "unreachable") << ready.body;
  EXPECT_EQ(ready.json().value("storage", ""), "ok") << ready.body;
  EXPECT_EQ(httpGet(port, "/healthz").status, 200);
}

TEST_F(OperationsTest, SigtermMidLoadLosesNoWriteCutsNoRequestAndTheNextServerAnswersAtOnce) {
  unsigned short port = 0;
  std::int64_t floss = 0;
  int acked = 0;
  {
    ServerProcess server(dir_);
    port = server.port();
    ASSERT_NE(port, 0) << server.read("err");
    const std::string token = signIn(port);
    richPlayer();
    floss = flossHeld(db());
    BuyingLoad load(port, token, 8);
    load.waitForAcks(300);
    kill(server.pid(), SIGTERM);
    const int code = server.waitEnd(15000);
    load.finish();
    EXPECT_EQ(code, 0) << server.read("err");
    acked = load.acked();
    // A request is either answered or never taken: none was done without its reply.
    EXPECT_EQ(flossHeld(db()) - floss, acked) << load.unanswered() << " went unanswered";
    EXPECT_GE(acked, 300);
  }
  // The same port, at once.
  const auto exited = std::chrono::steady_clock::now();
  ServerProcess next(dir_, false, "", {"--listen", "127.0.0.1:" + std::to_string(port)});
  ASSERT_EQ(next.port(), port) << next.read("err");
  EXPECT_EQ(httpGet(port, "/healthz").status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - exited, 1s);
  EXPECT_EQ(flossHeld(db()) - floss, acked);
}

TEST_F(OperationsTest, ABackupTakenUnderLoadRestoresWithEveryWriteAcknowledgedBeforeIt) {
  ServerProcess server(dir_);
  const unsigned short port = server.port();
  ASSERT_NE(port, 0) << server.read("err");
  const std::string token = signIn(port);
  richPlayer();
  const std::int64_t floss = flossHeld(db());
  const std::string copy = (dir_ / "copy.db").string();
  int ackedBefore = 0;
  {
    BuyingLoad load(port, token, 6);
    load.waitForAcks(200);
    ackedBefore = load.acked();
    const Ended backup = runToEnd(dir_, {"--backup", copy, "--db", db()});
    EXPECT_EQ(backup.code, 0) << backup.err;
    const int ackedAfter = load.acked();
    // Writes go on while the copy is made.
    load.waitForAcks(ackedAfter + 50);
    EXPECT_GT(load.acked(), ackedAfter);
    load.finish();
    const std::int64_t copied = flossHeld(copy) - floss;
    EXPECT_GE(copied, ackedBefore);
    EXPECT_LE(copied, ackedAfter);
  }
  // No restore under a running server.
  const Ended refused = runToEnd(dir_, {"--restore", copy, "--db", db()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("a server is using"), std::string::npos) << refused.err;
  server.stop();

  const std::string restored = (dir_ / "restored.db").string();
  const Ended restore = runToEnd(dir_, {"--restore", copy, "--db", restored});
  ASSERT_EQ(restore.code, 0) << restore.err;
  {
    SqliteStorage storage(restored);
    auto tx = storage.begin(TxMode::Read);
    EXPECT_EQ(tx->queryOne("PRAGMA integrity_check")->text(0), "ok");
  }
  EXPECT_EQ(flossHeld(restored), flossHeld(copy));
  // A server serves the restored database.
  ServerProcess again(dir_, false, restored);
  const unsigned short p = again.port();
  ASSERT_NE(p, 0) << again.read("err");
  EXPECT_EQ(readyOnceStarted(p).status, 200);

  struct Refusal {
    std::vector<std::string> args;
    int code;
    const char* says;
  } refusals[] = {
      {{"--backup", copy, "--db", "postgresql://u@127.0.0.1:9/x"}, 2, "pg_dump"},
      {{"--backup", copy, "--db", (dir_ / "none.db").string()}, 1, "no database"},
      {{"--restore", (dir_ / "lumora.log").string(), "--db", restored}, 1, "restore failed"},
  };
  std::ofstream(dir_ / "lumora.log") << "not a database";
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    const Ended ended = runToEnd(dir_, r.args);
    EXPECT_EQ(ended.code, r.code);
    EXPECT_NE(ended.err.find(r.says), std::string::npos) << ended.err;
  }
}

TEST_F(OperationsTest, TheConfigurationFileGivesEveryFlagAndTheCommandLineWins) {
  std::ofstream(dir_ / "lumora.toml") << "demo = true\nthreads = 2\nmetrics-token = \"hush\"\n"
                                         "set = [\"checkin_coins=7\"]\nsynchronous = \"full\"\n"
                                         "db = \"postgresql://lumora:secret@db.example/lumora\"\n";
  const std::string config = (dir_ / "lumora.toml").string();
  const Ended printed = runToEnd(dir_, {"--config", config, "--threads", "3", "--print-config"});
  ASSERT_EQ(printed.code, 0) << printed.err;
  for (const char* line : {"threads = 3\n", "demo = true\n", "synchronous = \"full\"\n",
                           "set = [\"checkin_coins=7\"]\n", "metrics-token = \"********\"\n",
                           "db = \"postgresql://lumora:********@db.example/lumora\"\n",
                           "time-scale = 60\n", "access-log = false\n"}) {
    EXPECT_NE(printed.out.find(line), std::string::npos) << line << printed.out;
  }
  EXPECT_EQ(printed.out.find("secret"), std::string::npos);
  EXPECT_EQ(printed.out.find("hush"), std::string::npos);
  // What it prints is a configuration file of the same names.
  std::ofstream(dir_ / "printed.toml") << printed.out;
  const Ended again =
      runToEnd(dir_, {"--config", (dir_ / "printed.toml").string(), "--print-config"});
  EXPECT_EQ(again.out, printed.out) << again.err;

  struct Bad {
    const char* file;
    const char* says;
  } bad[] = {
      {"thraeds = 2\n", "thraeds"},
      {"threads = -1\n", "threads"},
      {"log-format = \"xml\"\n", "log-format"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.file);
    std::ofstream(dir_ / "bad.toml") << b.file;
    const Ended ended = runToEnd(dir_, {"--config", (dir_ / "bad.toml").string(), "--stand-in"});
    EXPECT_EQ(ended.code, 2);
    EXPECT_NE(ended.err.find(b.says), std::string::npos) << ended.err;
  }
  const Ended missing = runToEnd(dir_, {"--config", (dir_ / "none.toml").string()});
  EXPECT_EQ(missing.code, 2);
  const Ended unknown = runToEnd(dir_, {"--stand-in", "--thraeds", "2"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("Run with --help"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace lumora::server::testing
