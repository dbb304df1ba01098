#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumora::server::testing {

// lumora-server as its own process with the demo world on `dir`/lumora.db (or the database
// `db` names), its output in files beside it; killed when it goes out of scope.
class ServerProcess {
 public:
  // `asNobody`: a root caller drops to nobody first, since root writes any file. `extra`: more
  // arguments; a --listen among them replaces the free port.
  explicit ServerProcess(const std::filesystem::path& dir, bool asNobody = false,
                         const std::string& db = "", const std::vector<std::string>& extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The port once it says it listens; 0 when it stopped or did not within 10 s.
  unsigned short port();
  // Stops it as an operator would, letting it close the database.
  void stop();
  void killHard();
  // How it ended: the exit code, or 128 plus the signal that ended it; -1 while it runs.
  int waitEnd(int ms);
  // The text of "out" or "err" so far.
  std::string read(const std::string& name) const;
  pid_t pid() const { return pid_; }

 private:
  bool running();
  void reap();

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// A folder of the test's own for the server's database and output.
class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string db() const { return (dbDir() / "lumora.db").string(); }
  std::filesystem::path dbDir() const { return dbDir_.empty() ? dir_ : dbDir_; }
  // The first value of a query that binds the demo player, read from the file; -1 for no row.
  std::int64_t storedInt(const std::string& query) const;

  std::filesystem::path dir_;
  std::filesystem::path dbDir_;  // where the database goes, when not in dir_
};

// Replaces this process (a child just forked) with the program and its arguments.
[[noreturn]] void execProgram(std::vector<std::string> argv);

// A token for the demo player from the stand-in of the server on `port`.
std::string signIn(unsigned short port);

}  // namespace lumora::server::testing
