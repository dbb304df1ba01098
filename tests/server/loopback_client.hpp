#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace lumora::server::testing {

struct Reply {
  int status = 0;
  std::string contentType;
  std::string body;
  bool keepAlive = false;
  nlohmann::json json() const;
};

// One blocking client connection to the server under test, in plain types: Beast stays inside
// its own source file, so the tests that use it compile quickly.
class LoopbackClient {
 public:
  // Connects from a loopback address of the caller's choosing (127.0.0.0/8 is all ours).
  explicit LoopbackClient(unsigned short port, const std::string& from = "127.0.0.1");
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  // One HTTP/1.1 request on this connection, which stays open; nothing when the answer does
  // not begin within the time or is cut short.
  std::optional<Reply> request(const std::string& method, const std::string& target,
                               const std::string& body = "", const std::string& token = "",
                               int timeoutMs = 20000);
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
