/*
 * Moves the real standard output to a private descriptor and points the usual one at standard
 * error; replies gather in memory and go out only on a flush or at destruction.
 */
#include "engine/sdl/json_channel.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace engine::sdl {

// Writes straight to a file descriptor, buffered until flushed.
class JsonChannel::FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd) {}
  ~FdBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    std::size_t done = 0;
    while (done < pending_.size()) {
      const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return -1;
      done += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return 0;
  }

 private:
  int fd_;
  std::string pending_;
};

JsonChannel::JsonChannel() {
  // Text already buffered belongs to the old standard output, so it goes out before the switch.
  std::cout.flush();
  std::fflush(stdout);
  replies_ = ::dup(STDOUT_FILENO);
  if (replies_ >= 0) ::dup2(STDERR_FILENO, STDOUT_FILENO);
  // If dup failed, nothing was redirected and replies share standard output.
  buffer_ = std::make_unique<FdBuffer>(replies_ >= 0 ? replies_ : STDOUT_FILENO);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

JsonChannel::~JsonChannel() {
  stream_->flush();
  stream_.reset();
  // FdBuffer's destructor writes what is left, so it must run before the descriptor closes.
  buffer_.reset();
  // Stray text still buffered goes to standard error before the descriptor is restored.
  std::cout.flush();
  std::fflush(stdout);
  if (replies_ >= 0) {
    ::dup2(replies_, STDOUT_FILENO);
    ::close(replies_);
  }
}

}  // namespace engine::sdl
