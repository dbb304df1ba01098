// The programs' command lines as a newcomer first tries them.
#include <gtest/gtest.h>

#include "driven_program.hpp"

namespace e2e {
namespace {

// The first line the program prints and its exit status.
std::pair<std::string, int> run(const std::vector<std::string>& argv) {
  DrivenProgram program(argv);
  EXPECT_TRUE(program.started());
  std::string first = program.readLine(10000).value_or("");
  return {first, program.finish(10000)};
}

#ifdef LUMORA_E2E_LUMORA
TEST(CommandLineTest, GameHelpPrintsItsUsage) {
  const auto [first, status] = run({LUMORA_E2E_LUMORA, "--help"});
  EXPECT_EQ(first.rfind("usage: lumora ", 0), 0u) << first;
  EXPECT_EQ(status, 0);
}

// Nothing would ever read commands, so it must stop at once instead of waiting.
TEST(CommandLineTest, GameHeadlessWithoutAutomationStopsAtOnce) {
  const auto [first, status] = run({LUMORA_E2E_LUMORA, "--headless"});
  EXPECT_EQ(first, "");  // the reason goes to standard error
  EXPECT_EQ(status, 2);
}
#endif

#ifdef LUMORA_E2E_LUMORA_SERVER
TEST(CommandLineTest, ServerHelpPrintsItsUsage) {
  const auto [first, status] = run({LUMORA_E2E_LUMORA_SERVER, "--help"});
  EXPECT_EQ(first.rfind("Usage: lumora-server ", 0), 0u) << first;
  EXPECT_EQ(status, 0);
}

TEST(CommandLineTest, ServerRefusesAPortThatIsNotANumber) {
  const auto [first, status] = run({LUMORA_E2E_LUMORA_SERVER, "--listen", "127.0.0.1:80x"});
  EXPECT_EQ(first, "");
  EXPECT_EQ(status, 2);
}
#endif

}  // namespace
}  // namespace e2e
