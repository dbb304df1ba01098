#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lifetime.hpp"

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // a POST's form body
};

struct HttpResponse {
  bool transportOk = false;  // false: no answer at all (refused, reset, unreachable)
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
