#pragma once

#include <memory>
#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>

namespace lumora::server {

enum class LogFormat { Text, Json };

struct LogOptions {
  LogFormat format = LogFormat::Text;
  bool accessLog = false;  // one line per request
  std::string file;        // empty: standard error
};

// One answered request as the access log tells it: never its query, body or headers, which
// carry tokens and players' ids.
struct AccessRecord {
  std::string requestId;
  std::string method;
  std::string endpoint;
  int status = 0;
  double seconds = 0;
};

// Where the server's lines go: standard error or a file, as text or one JSON object a line.
// Lines are written whole, so that lines of different threads never mix.
class LogSink {
 public:
  explicit LogSink(LogOptions options);
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

  const LogOptions& options() const { return options_; }
  // Opens the file again by its name, after a log rotation has moved the old one away.
  void reopen();
  void line(std::string_view level, std::string_view message);
  void access(const AccessRecord& record);
  // Every line written to std::cerr from now on goes through line(), until the sink is gone.
  void captureStandardError();

 private:
  class LineBuffer;
  void write(const std::string& text);

  LogOptions options_;
  std::mutex mutex_;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::unique_ptr<LineBuffer> capture_;
  std::streambuf* savedCerr_ = nullptr;
};

}  // namespace lumora::server
