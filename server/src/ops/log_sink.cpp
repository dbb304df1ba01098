#include "ops/log_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lumora::server {

namespace {

// UTC to the millisecond, as ISO 8601.
std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
  return text;
}

std::string dumped(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int openFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
  if (fd < 0) {
    throw std::runtime_error("could not open the log file " + path + ": " + std::strerror(errno));
  }
  return fd;
}

}  // namespace

// Collects what a thread writes to std::cerr until a line is whole, then hands the line on.
class LogSink::LineBuffer : public std::streambuf {
 public:
  explicit LineBuffer(LogSink& sink) : sink_(sink) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = static_cast<char>(c);
    add(std::string_view(&ch, 1));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    add(std::string_view(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  void add(std::string_view text) {
    // Each thread builds its own line: std::cerr is shared by every thread of the server.
    thread_local std::string pending;
    for (const char c : text) {
      if (c != '\n') {
        pending += c;
        continue;
      }
      std::string_view message(pending);
      constexpr std::string_view prefix = "lumora-server: ";
      if (message.rfind(prefix, 0) == 0) message.remove_prefix(prefix.size());
      // The server's own messages say what went wrong in words; those that fail are errors.
      // The database's warnings come through with its own word for them.
      const bool failure = message.find("failed") != std::string_view::npos ||
                           message.find("cannot") != std::string_view::npos;
      const bool warning = message.find("WARNING:") != std::string_view::npos;
      sink_.line(failure ? "error" : warning ? "warning" : "info", message);
      pending.clear();
    }
  }
  LogSink& sink_;
};

LogSink::LogSink(LogOptions options) : options_(std::move(options)) {
  if (options_.file.empty()) {
    fd_ = STDERR_FILENO;
  } else {
    fd_ = openFile(options_.file);
    ownsFd_ = true;
  }
}

LogSink::~LogSink() {
  if (savedCerr_) std::cerr.rdbuf(savedCerr_);
  if (ownsFd_) ::close(fd_);
}

void LogSink::reopen() {
  if (options_.file.empty()) return;
  const int fresh = openFile(options_.file);
  const std::lock_guard lock(mutex_);
  ::close(fd_);
  fd_ = fresh;
}

void LogSink::line(std::string_view level, std::string_view message) {
  if (options_.format == LogFormat::Json) {
    write(dumped({{"time", timestamp()}, {"level", level}, {"message", message}}) + "\n");
  } else {
    // The lines as the server has always written them; journald and the like add the time.
    write("lumora-server: " + std::string(message) + "\n");
  }
}

void LogSink::access(const AccessRecord& r) {
  const double ms = r.seconds * 1000.0;
  if (options_.format == LogFormat::Json) {
    write(dumped({{"time", timestamp()},
                  {"level", "info"},
                  {"request_id", r.requestId},
                  {"method", r.method},
                  {"endpoint", r.endpoint},
                  {"status", r.status},
                  {"duration_ms", static_cast<double>(static_cast<long long>(ms * 1000)) / 1000}}) +
          "\n");
  } else {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.3fms", ms);
    write("lumora-server: " + timestamp() + " " + r.method + " " + r.endpoint + " " +
          std::to_string(r.status) + " " + duration + " request=" + r.requestId + "\n");
  }
}

void LogSink::captureStandardError() {
  if (capture_) return;
  capture_ = std::make_unique<LineBuffer>(*this);
  savedCerr_ = std::cerr.rdbuf(capture_.get());
}

void LogSink::write(const std::string& text) {
  const std::lock_guard lock(mutex_);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses log lines, never the request
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace lumora::server
