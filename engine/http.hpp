#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lifetime.hpp"

namespace engine {

enum class HttpMethod { Get, Post };

// The most a reply may grow to once decoded: a larger one ends as a transport error, so no peer
// can fill the phone's memory. JSON replies are small; pictures are allowed more.
inline constexpr std::size_t kReplyLimit = 4 * 1024 * 1024;
inline constexpr std::size_t kPictureReplyLimit = 16 * 1024 * 1024;

// How long a transfer may go without progress before it ends as a transport error: reaching the
// peer, then between bytes of the reply. Counted on the engine's clock (see HttpTransport::elapse).
inline constexpr double kConnectTimeoutMs = 20'000;
inline constexpr double kStallTimeoutMs = 30'000;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // a POST's form body
  std::size_t replyLimit = kReplyLimit;
};

struct HttpResponse {
  // false: no whole answer (refused, reset, unreachable, timed out, larger than its limit)
  bool transportOk = false;
  int status = 0;
  std::string body;

  bool ok() const { return transportOk && status >= 200 && status < 300; }
};

// Moves requests over the wire. start() returns at once; poll() runs on the event thread and
// calls the completion of every transfer that finished since the last poll.
class HttpTransport {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpTransport() = default;
  virtual void start(HttpRequest request, Completion done) = 0;
  virtual void poll() = 0;
  // Time passing for the transfers in flight. A transfer that makes no progress for its timeout
  // ends as a transport error at the next poll. The engine's frames call it, so virtual time
  // fires timeouts only when a test or the automation driver moves the clock on purpose.
  virtual void elapse(double /*ms*/) {}
  virtual std::size_t inFlight() const = 0;
  // Blocks up to ms for network activity; transports with nothing to wait for return at once.
  virtual void wait(int /*ms*/) {}
};

// Requests on behalf of an owner: when the owner has gone by the time the reply arrives, the
// reply is dropped and the callback never runs.
class Http {
 public:
  explicit Http(HttpTransport& transport) : transport_(transport) {}

  void send(HttpRequest request, Owner owner, std::function<void(const HttpResponse&)> onReply);
  void get(std::string url, Owner owner, std::function<void(const HttpResponse&)> onReply) {
    send({HttpMethod::Get, std::move(url), {}, {}}, std::move(owner), std::move(onReply));
  }
  HttpTransport& transport() { return transport_; }

 private:
  HttpTransport& transport_;
};

}  // namespace engine
