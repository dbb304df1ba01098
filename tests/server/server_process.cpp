#include "server_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {

ServerProcess::ServerProcess(const std::filesystem::path& dir, bool asNobody, const std::string& db,
                             const std::vector<std::string>& extra)
    : dir_(dir) {
  std::vector<std::string> argv = {LUMORA_SERVER_EXE, "--db",
                                   db.empty() ? (dir / "lumora.db").string() : db, "--demo"};
  if (std::find(extra.begin(), extra.end(), "--listen") == extra.end()) {
    argv.insert(argv.end(), {"--listen", "127.0.0.1:0"});
  }
  argv.insert(argv.end(), extra.begin(), extra.end());
  const std::string out = (dir / "out").string(), err = (dir / "err").string();
  // A run before on this folder left its own port in these.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  pid_ = fork();
  if (pid_ == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
    execProgram(std::move(argv));
  }
}

ServerProcess::~ServerProcess() {
  if (running()) kill(pid_, SIGKILL);
  reap();
}

unsigned short ServerProcess::port() {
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

void ServerProcess::stop() {
  kill(pid_, SIGTERM);
  reap();
}

void ServerProcess::killHard() {
  kill(pid_, SIGKILL);
  reap();
}

int ServerProcess::waitEnd(int ms) {
  for (int waited = 0; waited <= ms && running(); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return running() ? -1 : status_;
}

std::string ServerProcess::read(const std::string& name) const {
  std::ifstream in(dir_ / name);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool ServerProcess::running() {
  if (status_ >= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void ServerProcess::reap() {
  if (status_ >= 0) return;
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcessTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::temp_directory_path() /
         ("lumora-process-" + std::to_string(::getpid()) + "-" + info->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

void ServerProcessTest::TearDown() {
  std::filesystem::remove_all(dir_);
}

std::int64_t ServerProcessTest::storedInt(const std::string& query) const {
  SqliteStorage storage(db());
  auto tx = storage.begin(TxMode::Read);
  const auto row = tx->queryOne(query, {std::string(player)});
  return row ? row->integer(0) : -1;
}

void execProgram(std::vector<std::string> argv) {
  std::vector<char*> raw;
  for (auto& a : argv)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  execv(raw[0], raw.data());
  _exit(127);
}

std::string signIn(unsigned short port) {
  const Reply r =
      httpGet(port, "/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" +
                        std::string(player));
  return nlohmann::json::parse(r.body, nullptr, false).value("access_token", "");
}

}  // namespace lumora::server::testing
