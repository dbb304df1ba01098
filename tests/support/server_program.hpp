#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::testing {

// lumora-server with its demo world as a child of the test, on a free loopback port, for as
// long as the object lives. Its output goes to server.out and server.err in `dir`, so that it
// never blocks on a full pipe; a test that is killed takes its server with it.
class ServerProgram {
 public:
  struct Options {
    std::string db;                  // the --db address; "" for dir/lumora.db
    std::vector<std::string> extra;  // further options for its command line
    bool asNobody = false;  // a root caller drops to nobody first, since root writes any file
  };
  ServerProgram(const std::string& program, const std::filesystem::path& dir, Options options);
  ~ServerProgram();
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  // The port once it says it listens; 0 when it stopped or did not within 20 s.
  unsigned short port();
  // Whether it is still running (it has not crashed or stopped).
  bool running();
  // Stops it as an operator would, letting it close the database.
  void stop();
  void killHard();
  // How it ended: the exit code, or 128 plus the signal that ended it; -1 while it runs.
  int waitEnd(int ms);
  // The text of "out" or "err" so far.
  std::string read(const std::string& name) const;
  pid_t pid() const { return pid_; }

 private:
  void reap();

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// Replaces this process (a child just forked) with the program and its arguments.
[[noreturn]] void execProgram(std::vector<std::string> argv);

}  // namespace lumora::testing
