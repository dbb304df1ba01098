/*
 * Polls a descriptor, takes at most one chunk per call and splits it into lines, carrying an
 * unfinished tail over to the next call.
 */
#include "engine/sdl/input_lines.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine::sdl {

std::vector<std::string> InputLines::read(int ms) {
  std::vector<std::string> lines;
  if (ended_) return lines;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, ms) > 0) {
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      pending_.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      ended_ = true;
    }
  }
  std::size_t from = 0;
  // If pending_ holds "ab", a newline and "c", this returns "ab" and keeps "c".
  for (std::size_t nl; (nl = pending_.find('\n', from)) != std::string::npos; from = nl + 1) {
    lines.push_back(pending_.substr(from, nl - from));
  }
  pending_.erase(0, from);
  if (ended_ && !pending_.empty()) {
    lines.push_back(std::move(pending_));
    pending_.clear();
  }
  return lines;
}

}  // namespace engine::sdl
