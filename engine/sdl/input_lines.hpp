#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

// Lines from a file descriptor (the automation driver's standard input) for a loop that must
// not block: a window that waits for a command still answers its own events.
class InputLines {
 public:
  explicit InputLines(int fd) : fd_(fd) {}

  // Waits up to ms for input and returns the complete lines that came; at the end of input
  // an unfinished last line comes too.
  std::vector<std::string> read(int ms);
  bool ended() const { return ended_; }

 private:
  int fd_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace engine::sdl
