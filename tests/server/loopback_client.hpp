#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora::server::testing {

struct Request {
  std::string method = "GET";
  std::string target;
  std::string token;  // sent as a bearer token when there is one
  std::string body;
  bool form = false;                                         // the body is a URL-encoded form
  std::vector<std::pair<std::string, std::string>> headers;  // any others
  std::string idempotencyKey;  // sent as the Idempotency-Key header when there is one
};

struct Reply {
  int status = 0;
  std::string contentType;
  std::string allow;  // the methods a 405 names
  std::string body;
  bool keepAlive = false;
  std::string retryAfter;  // the Retry-After header
  bool replayed = false;   // the Idempotent-Replayed header: a write's first answer again
  std::string requestId;   // the X-Request-Id header
  nlohmann::json json() const;
};

// One blocking client connection to the server under test, in plain types: Beast stays inside
// its own source file, so the tests that use it compile quickly.
class LoopbackClient {
 public:
  // Connects from a loopback address of the caller's choosing (127.0.0.0/8 is all ours); throws
  // when nothing listens.
  explicit LoopbackClient(unsigned short port, const std::string& from = "127.0.0.1");
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  // One HTTP/1.1 request on this connection, which stays open; nothing when the whole answer
  // does not come within the time.
  std::optional<Reply> request(const Request& request, int timeoutMs = 20000);
  // Raw bytes, for requests no client would send.
  void send(const std::string& bytes);
  // Everything the server sends until it closes the connection.
  std::string readToClose();
  // Whether the server closes the connection within the time (it sends nothing first).
  bool closedWithin(int ms);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace lumora::server::testing
