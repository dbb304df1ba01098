#include "support/server_program.hpp"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace lumora::testing {

namespace {

constexpr auto kStartTime = std::chrono::seconds(20);
const std::string kListening = "listening on http://127.0.0.1:";

}  // namespace

ServerProgram::ServerProgram(const std::string& program, const std::filesystem::path& dir,
                             Options options)
    : dir_(dir) {
  std::vector<std::string> argv = {
      program,       "--demo", "--listen",
      "127.0.0.1:0", "--db",   options.db.empty() ? (dir / "lumora.db").string() : options.db};
  // The tests and the games under them ask for one player far faster than a person could.
  argv.insert(argv.end(), {"--set", "rate_limit_burst=0"});
  argv.insert(argv.end(), options.extra.begin(), options.extra.end());
  const std::string out = (dir / "server.out").string(), err = (dir / "server.err").string();
  // A server started before in this folder left its address in these: they must not be read.
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
  std::filesystem::remove(err, ignored);
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    if (options.asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(125);
    execProgram(std::move(argv));
  }
}

void execProgram(std::vector<std::string> argv) {
  std::vector<char*> raw;
  for (auto& a : argv)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  execv(raw[0], raw.data());
  _exit(127);
}

ServerProgram::~ServerProgram() {
  // Our own child, stopped by its own id the way an operator stops it.
  if (running()) kill(pid_, SIGTERM);
  reap();
}

unsigned short ServerProgram::port() {
  const auto until = std::chrono::steady_clock::now() + kStartTime;
  while (std::chrono::steady_clock::now() < until) {
    const std::string said = read("out");
    const auto at = said.find(kListening);
    // The whole first line, so that the port is not read half written.
    if (at != std::string::npos && said.find('\n', at) != std::string::npos)
      return static_cast<unsigned short>(std::stoi(said.substr(at + kListening.size())));
    if (!running()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

bool ServerProgram::running() {
  if (pid_ <= 0 || status_ >= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void ServerProgram::stop() {
  if (running()) kill(pid_, SIGTERM);
  reap();
}

void ServerProgram::killHard() {
  if (running()) kill(pid_, SIGKILL);
  reap();
}

int ServerProgram::waitEnd(int ms) {
  for (int waited = 0; waited <= ms && running(); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return running() ? -1 : status_;
}

std::string ServerProgram::read(const std::string& name) const {
  std::ifstream in(dir_ / ("server." + name));
  return {std::istreambuf_iterator<char>(in), {}};
}

void ServerProgram::reap() {
  if (pid_ <= 0 || status_ >= 0) return;
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace lumora::testing
