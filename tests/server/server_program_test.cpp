// lumora-server as a program: which Facebook service it starts with, and what it says.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server_process.hpp"

namespace lumora::server::testing {
namespace {

// The program with its standard error in a file, and the database in a folder of its own.
class Program {
 public:
  // Forks and runs the server at once. `args` follow the default arguments, and a `softFileLimit`
  // of 0 leaves the inherited limit alone.
  Program(const std::vector<std::string>& args, rlim_t softFileLimit = 0) {
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-program-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::create_directories(dir_);
    std::vector<std::string> argv = {LUMORA_SERVER_EXE, "--listen", "127.0.0.1:0", "--db",
                                     (dir_ / "lumora.db").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = (dir_ / "out").string(), err = (dir_ / "err").string();
    pid_ = fork();
    if (pid_ == 0) {
      // Set in the child only, so the test's own limit stays. Limits outlast the exec, and the
      // hard one is left as it was, which gives the server room to raise the soft one again.
      if (softFileLimit) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = softFileLimit;
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      // `_exit` ends the child without running the exit handlers or flushing the buffers it copied
      // from the test process.
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      lumora::testing::execProgram(std::move(argv));
    }
  }
  ~Program() {
    // A pid already reaped by `exitStatus` may belong to another process by now, so it gets no
    // signal. Otherwise the wait comes before the folder is removed, so the server is no longer
    // writing there.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Its exit status, or -1 when it is still running after the time.
  int exitStatus(int ms) {
    for (int waited = 0; waited <= ms; waited += 10) {
      int status = 0;
      // This reaps the process, so a status can be had only once; a later call would answer -1.
      // Death by a signal gives 128, which sets a crash apart from a refusal's 2.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // Waits until it says it is listening (or 10 s pass).
  bool listening() {
    for (int i = 0; i < 1000; ++i) {
      // Reads the whole output again every 10 ms, up to 1000 times; a program that ends early is
      // not noticed before the time is up.
      if (read("out").find("listening on") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string read(const std::string& name) const {
    // A file not yet created reads as empty, so polling can start before the child has opened its
    // output.
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool databaseExists() const { return std::filesystem::exists(dir_ / "lumora.db"); }
  pid_t pid() const { return pid_; }

 private:
  static inline int count_ = 0;
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

TEST(ServerProgramTest, RefusesToStartWithoutOneFacebookServiceAndSaysWhy) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"neither", {}, "no Facebook service"},
      {"both", {"--stand-in", "--graph", "http://127.0.0.1:9/graph/"}, "exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program server(c.args);
    EXPECT_EQ(server.exitStatus(10000), 2);
    EXPECT_NE(server.read("err").find(c.says), std::string::npos) << server.read("err");
    // The refusal has to come before the database is opened, or a file would be left behind.
    EXPECT_FALSE(server.databaseExists());
  }
}

TEST(ServerProgramTest, SaysSoWhileTheStandInIsOn) {
  for (const char* flag : {"--stand-in", "--demo"}) {
    SCOPED_TRACE(flag);
    Program server({flag});
    ASSERT_TRUE(server.listening()) << server.read("err");
    EXPECT_NE(server.read("err").find("stand-in is on"), std::string::npos);
  }
  Program outside({"--graph", "http://127.0.0.1:9/graph/"});
  ASSERT_TRUE(outside.listening()) << outside.read("err");
  EXPECT_EQ(outside.read("err").find("stand-in"), std::string::npos);
}

TEST(ServerProgramTest, RaisesItsOpenFileLimitToTheHardLimit) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // With a hard limit of 256, say, the lowered soft limit would already equal it and the test
  // would show nothing.
  if (limit.rlim_max <= 256) GTEST_SKIP() << "the hard limit leaves nothing to raise";
  Program server({"--stand-in"}, 256);
  ASSERT_TRUE(server.listening()) << server.read("err");
  std::ifstream in("/proc/" + std::to_string(server.pid()) + "/limits");
  std::string line;
  while (std::getline(in, line) && line.rfind("Max open files", 0) != 0) {
  }
  // With the name cut off, a line such as "Max open files 256 4096 files" yields 256 as soft and
  // 4096 as hard.
  std::istringstream fields(line.substr(std::string("Max open files").size()));
  std::string soft, hard;
  fields >> soft >> hard;
  EXPECT_EQ(soft, hard);
  // Compared with the test's own hard limit too, which the child inherited: equal fields alone
  // would also fit a server that had lowered its hard limit.
  EXPECT_EQ(soft, limit.rlim_max == RLIM_INFINITY ? "unlimited" : std::to_string(limit.rlim_max));
}

}  // namespace
}  // namespace lumora::server::testing
