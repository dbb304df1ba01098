#include "demo_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace e2e {

namespace {

constexpr auto kStartTime = std::chrono::seconds(20);
const std::string kListening = "listening on ";

}  // namespace

DemoServer::DemoServer(const std::string& program, const std::filesystem::path& dbFile,
                       const std::vector<std::string>& extra) {
  // Its output goes to files beside the database, so that it never blocks on a full pipe.
  const std::string log = (dbFile.parent_path() / "server.out").string();
  const std::string errors = (dbFile.parent_path() / "server.err").string();
  const std::string db = dbFile.string();
  // A server started before in this folder left its address in the file: it must not be read.
  std::error_code ignored;
  std::filesystem::remove(log, ignored);
  // The games under test tap far faster than a person could: no rate limit.
  std::vector<const char*> args{program.c_str(), "--demo",   "--listen", "127.0.0.1:0",
                                "--db",          db.c_str(), "--set",    "rate_limit_burst=0"};
  for (const std::string& arg : extra)
    args.push_back(arg.c_str());
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // A test that is killed (a timeout) takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv(args[0], const_cast<char* const*>(args.data()));
    _exit(127);
  }
  if (pid_ < 0) return;
  // The server names its address on its first line once it accepts connections.
  const auto until = std::chrono::steady_clock::now() + kStartTime;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;  // it ended before it came up
      return;
    }
    std::ifstream in(log);
    std::string line;
    if (std::getline(in, line) && !in.eof()) {
      const auto at = line.find(kListening);
      if (at != std::string::npos) base_ = line.substr(at + kListening.size());
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool DemoServer::running() {
  if (pid_ <= 0) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

DemoServer::~DemoServer() {
  if (pid_ <= 0) return;
  // Our own child, stopped by its own id the way an operator stops it.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace e2e
