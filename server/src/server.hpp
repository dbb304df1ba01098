#pragma once

#include <memory>
#include <string>

#include "content/content.hpp"
#include "game/clock.hpp"
#include "game/game_context.hpp"
#include "game/random.hpp"
#include "game/settings.hpp"
#include "http/http_server.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

struct ServerOptions {
  HttpServerOptions http;
  std::string dbPath = "lumora.db";
  bool demo = false;
  std::string graphUrl;  // empty: the built-in stand-in
  Settings settings;
  FacebookIds facebook;
  std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  // Seeded from the system unless a test gives its own.
  std::shared_ptr<RandomSource> random = std::make_shared<SeededRandom>(systemSeed());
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
  void stop();
  unsigned short port() const;
  Storage& storage();
  const GameContext& game() const;
  // Answers one request as the HTTP layer would hand it over (used by the HTTP layer and tests).
  HttpResponse handle(const HttpRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora::server
