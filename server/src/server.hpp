#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "admin/admin_console.hpp"
#include "content/content.hpp"
#include "game/clock.hpp"
#include "game/game_context.hpp"
#include "game/random.hpp"
#include "game/settings.hpp"
#include "http/http_server.hpp"
#include "ops/log_sink.hpp"
#include "storage/campaign_flag.hpp"
#include "storage/sqlite_storage.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

struct ServerOptions {
  HttpServerOptions http;
  std::string dbPath = "lumora.db";
  // How hard SQLite keeps a commit on a power loss (a crash loses nothing either way).
  Synchronous synchronous = Synchronous::Normal;
  // PostgreSQL: how long a request waits for a free connection, a new one or a statement before
  // it is answered 503.
  std::chrono::milliseconds databaseWait{5'000};
  bool demo = false;
  // The Facebook service: an outside one at graphUrl, or the built-in stand-in, which signs
  // anyone in as any account and so is only for development and demos. One is needed.
  std::string graphUrl;
  bool standIn = false;
  // Threads that wait on an outside Facebook service, and how many requests may wait for them;
  // how many of those one player may hold, and how long a request waits for its turn with the
  // service or the writer before it is answered 503.
  std::size_t serviceThreads = 32;
  std::size_t serviceQueue = 256;
  std::size_t serviceCallsPerPlayer = 2;
  std::chrono::milliseconds queueWait{10'000};
  // How often expired tokens and stale token checks are deleted.
  std::chrono::milliseconds housekeepingEvery{60'000};
  Settings settings;
  FacebookIds facebook;
  // The operator console under /admin.
  AdminOptions admin;
  // The server's log: the access log's lines when it is on. None: no access log.
  std::shared_ptr<LogSink> log;
  // Lets /metrics be read from anywhere with this bearer token; loopback may read it without.
  std::string metricsToken;
  // How often readiness is looked at, and how old its last success may be.
  std::chrono::milliseconds readinessEvery{1'000};
  std::chrono::milliseconds readinessDeadline{3'000};
  std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  // Seeded from the system unless a test gives its own.
  std::shared_ptr<RandomSource> random = std::make_shared<SeededRandom>(systemSeed());
};

// Thrown when the options name no Facebook service, or two.
class NoFacebookService : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// lumora-server as a library: the tests start it in-process on a free port with a clock of
// their own, and main() starts it from the command line.
class Server {
 public:
  Server(ServerOptions options, Content content);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  void start();
  // Stops taking connections and waits, within the time, until every request read has its
  // answer and every connection has closed; whether they all did. /readyz answers 503 from now.
  bool drain(std::chrono::milliseconds within);
  // Ends the HTTP threads, then runs every write already queued to its commit.
  void stop();
  unsigned short port() const;
  // Deletes expired stand-in tokens and stale token checks now; a timer does it while started.
  void housekeep();
  Storage& storage();
  // The operator's switch: campaign().setClosedByOperator(true) closes the campaign for every
  // player from their next request.
  CampaignFlag& campaign();
  const GameContext& game() const;
  // Answers one request as the HTTP layer would hand it over, waiting for the answer.
  HttpResponse handle(const HttpRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora::server
