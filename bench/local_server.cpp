/*
 * Starts the game server as a child process and learns its address from the first line of its log;
 * the destructor stops it and removes its folder. Port 0 lets the system pick a free port, so the
 * address is known only once the log names it.
 */
#include "bench/local_server.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace bench {

std::filesystem::path binFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

LocalServer::LocalServer()
    : dir_(std::filesystem::temp_directory_path() / ("lumora-bench-" + std::to_string(getpid()))) {
  std::filesystem::create_directories(dir_);
  const std::string program = (binFolder() / "lumora-server").string();
  const std::string db = (dir_ / "bench.db").string();
  const std::string log = (dir_ / "server.out").string();
  pid_ = fork();
  if (pid_ == 0) {
    // The child leaves through _exit, which skips the exit handlers and buffered output inherited
    // from the parent.
    if (!std::freopen(log.c_str(), "w", stdout)) _exit(126);
    // One player asks as fast as the benchmark can: no rate limit.
    execl(program.c_str(), program.c_str(), "--demo", "--listen", "127.0.0.1:0", "--db", db.c_str(),
          "--set", "rate_limit_burst=0", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Waits at most 500 x 20 ms, about 10 seconds, opening the log afresh on each try.
  for (int i = 0; i < 500 && base_.empty(); ++i) {
    std::ifstream in(log);
    std::string line;
    // Reaching eof means the line has no newline yet, so a half-written port is never taken.
    if (std::getline(in, line) && !in.eof()) {
      const auto at = line.find("http://");
      if (at != std::string::npos) base_ = line.substr(at);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

LocalServer::~LocalServer() {
  // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace bench
