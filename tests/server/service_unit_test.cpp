// The systemd unit and the sample configuration that ship with the server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace lumora::server::testing {
namespace {

// A path that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that itself.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command; its exit code and what it printed.
std::pair<int, std::string> shell(const std::string& command) {
  std::string out;
  // popen captures standard output alone; the redirect adds the error text, so a failing command's
  // complaint reaches the test's message.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, ""};
  char chunk[512];
  while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe))
    out.append(chunk, n);
  const int status = pclose(pipe);
  // pclose answers a wait status, not an exit code, so it is unpacked here; a shell ended by a
  // signal counts as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ServiceUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("lumora-unit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ServiceUnitTest, VerifiesWithSystemdAndKeepsItsHardening) {
  const std::string unit =
      readFile(std::filesystem::path(LUMORA_DEPLOY_DIR) / "lumora-server.service");
  ASSERT_FALSE(unit.empty());
  for (const char* line :
       {"DynamicUser=yes", "ProtectSystem=strict", "StateDirectory=lumora", "NoNewPrivileges=yes",
        "ProtectHome=yes", "PrivateTmp=yes", "KillSignal=SIGTERM", "ExecReload=/bin/kill -HUP"}) {
    // The newline ties the setting to the start of a line, so a commented-out "#PrivateTmp=yes"
    // does not match. The end is left open: "ExecReload=/bin/kill -HUP" matches whatever argument
    // follows.
    EXPECT_NE(unit.find(std::string("\n") + line), std::string::npos) << line;
  }
  if (shell("command -v systemd-analyze").first != 0) {
    GTEST_SKIP() << "systemd-analyze is not installed (Debian's systemd package has it)";
  }
  // The unit names the installed program; verify checks that it exists, so this build's stands in.
  std::string local = unit;
  const std::string installed = "/usr/local/bin/lumora-server";
  for (auto at = local.find(installed); at != std::string::npos; at = local.find(installed, at))
    local.replace(at, installed.size(), LUMORA_SERVER_EXE);
  const auto path = dir_ / "lumora-server.service";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before systemd-analyze reads it.
  std::ofstream(path) << local;
  const auto [code, said] = shell("systemd-analyze verify '" + path.string() + "'");
  EXPECT_EQ(code, 0) << said;
  // verify can print a warning and still exit 0, so its output must not mention this unit either;
  // remarks about other units are let through.
  EXPECT_EQ(said.find("lumora-server.service"), std::string::npos) << said;
}

TEST_F(ServiceUnitTest, TheSampleConfigurationReadsBack) {
  const auto [code, said] = shell(std::string("'") + LUMORA_SERVER_EXE + "' --config '" +
                                  LUMORA_DEPLOY_DIR + "/lumora.toml' --print-config");
  EXPECT_EQ(code, 0) << said;
  EXPECT_NE(said.find("log-format = \"json\""), std::string::npos) << said;
}

}  // namespace
}  // namespace lumora::server::testing
