#pragma once

#include <memory>
#include <ostream>

namespace engine::sdl {

// Keeps standard output for the automation driver's replies alone: while it lives, whatever
// else writes to standard output (a library's message) lands on standard error instead.
class JsonChannel {
 public:
  JsonChannel();
  ~JsonChannel();
  JsonChannel(const JsonChannel&) = delete;
  JsonChannel& operator=(const JsonChannel&) = delete;

  std::ostream& out() { return *stream_; }

 private:
  class FdBuffer;
  int replies_ = -1;
  std::unique_ptr<FdBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

}  // namespace engine::sdl
