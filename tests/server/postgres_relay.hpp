#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumora::server::testing {

// A stand-in for the road to PostgreSQL: a Unix socket of its own in `dir` that passes every
// byte on to the database's socket in `target`, until hang() makes it stop passing anything on
// (a database stopped, or a network that swallows packets) and resume() lets it go on.
class PostgresRelay {
 public:
  PostgresRelay(const std::filesystem::path& dir, const std::filesystem::path& target);
  ~PostgresRelay();
  PostgresRelay(const PostgresRelay&) = delete;
  PostgresRelay& operator=(const PostgresRelay&) = delete;

  // The database address with its socket folder replaced by the relay's.
  std::string address(const std::string& databaseAddress) const;
  void hang() { hung_ = true; }
  void resume() { hung_ = false; }

 private:
  void acceptLoop();
  void pipe(int client);
  void pass(int client, int server);

  std::filesystem::path dir_, target_;
  int listener_ = -1;
  std::atomic<bool> hung_{false};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::thread> pipes_;
  std::vector<int> sockets_;
  std::thread acceptor_;
};

}  // namespace lumora::server::testing
