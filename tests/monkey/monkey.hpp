#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "faults.hpp"
#include "reach.hpp"
#include "routes.hpp"

namespace e2e {
class DemoServer;
class DrivenProgram;
}  // namespace e2e

namespace monkey {

struct Options {
  std::string app;                // the lumora program
  std::string server;             // the lumora-server program
  std::filesystem::path content;  // the server's content file, the source of a closed campaign
  int steps = 300;                // per seed, across every route it is restarted into
  // Steps on one screen with the same panels open, or with nothing new found, before the run is
  // restarted into another route.
  int stuckSteps = 60;
  int staleSteps = 150;
  // The share of requests the chaos peer answers with a fault; below 0 the game talks to the
  // demo server itself.
  double chaosRate = -1;
  bool trace = false;  // every step on standard error as it is taken
};

// What one seed's run came to: what it reached, and the fault that stopped it, if any.
struct Outcome {
  Reach reach;
  int steps = 0;
  int restarts = 0;
  long taps = 0;
  chaos::FaultCounts injected{};     // the requests the chaos peer answered, by what it answered
  std::optional<std::string> fault;  // the fault, the last steps and the programs' last words
};

// One seeded run: the game and a demo server with a fresh database, driven by random taps,
// typing and clock moves among what is shown and enabled. The same seed makes the same moves as
// long as the game answers the same; a server that answers sooner or later may change them.
class Monkey {
 public:
  Monkey(const Options& options, std::uint32_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  Outcome run();

 private:
  struct Session;
  enum class Next { Go, Restart, Stop };

  // Starts the route's world and the game; false when either did not come up.
  bool start(const Route& route);
  // Ends the session; a fault when either program crashed or a sanitizer spoke.
  void finish();
  Next step();
  Next tapSomething(const std::vector<nlohmann::json>& nodes);
  Next typeSomething(const std::vector<nlohmann::json>& fields);
  Next moveClock();
  // Sends a command that must be answered with "ok": true; nothing when it was not, and the
  // fault (a crash, a hang, a refusal) is written down.
  std::optional<nlohmann::json> send(const nlohmann::json& cmd);
  void fail(const std::string& what);
  void log(const std::string& line);

  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : rng_() % n; }
  std::uint32_t between(std::uint32_t low, std::uint32_t high) {
    return low + below(high - low + 1);
  }

  const Options& options_;
  std::uint32_t seed_;
  std::mt19937 rng_;
  std::unique_ptr<Session> session_;
  Outcome outcome_;
  std::deque<std::string> lastSteps_;

  // How long things have stayed the same, to tell a stuck run and an alert that never ends.
  std::string signature_;
  int sameFor_ = 0;
  int staleFor_ = 0;
  std::size_t reachedBefore_ = 0;
  std::string lastAlert_;
  int sameAlertFor_ = 0;
  int loadingFor_ = 0;
  long loadingMs_ = 0;  // game time moved on while the loading overlay was up
  bool loading_ = false;
};

}  // namespace monkey
