// Command lines read without blocking, as the automation driver reads them beside a window.
#include "engine/sdl/input_lines.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Uses a pipe in place of standard input: the test writes to fds_[1] in pieces of its choosing and
// InputLines reads from fds_[0].
class InputLinesTest : public ::testing::Test {
 protected:
  InputLinesTest() { EXPECT_EQ(pipe(fds_), 0); }
  ~InputLinesTest() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void put(const std::string& text) {
    ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void closeInput() {
    // Marks the end as closed, so that the destructor does not close the same descriptor twice.
    close(fds_[1]);
    fds_[1] = -1;
  }

  int fds_[2] = {-1, -1};
};

TEST_F(InputLinesTest, JoinsPiecesIntoLinesAndKeepsTheUnfinishedLastOneForTheEnd) {
  sdl::InputLines lines(fds_[0]);
  EXPECT_TRUE(lines.read(0).empty()) << "nothing waiting: no wait, no line";
  put("{\"cmd\":\"tr");
  EXPECT_TRUE(lines.read(10).empty());
  // Finishes the line begun above, then adds an empty line, a whole one and the start of another.
  // Empty lines are passed on; the open piece is held back.
  put("ee\"}\n\n{\"cmd\":\"quit\"}\n{\"cmd\"");
  EXPECT_EQ(lines.read(10),
            (std::vector<std::string>{"{\"cmd\":\"tree\"}", "", "{\"cmd\":\"quit\"}"}));
  EXPECT_FALSE(lines.ended());
  closeInput();
  // With the input closed no newline can follow, so the held piece is delivered as the last line,
  // and only once.
  EXPECT_EQ(lines.read(10), (std::vector<std::string>{"{\"cmd\""}));
  EXPECT_TRUE(lines.ended());
  EXPECT_TRUE(lines.read(10).empty());
}

}  // namespace
}  // namespace engine::testing
