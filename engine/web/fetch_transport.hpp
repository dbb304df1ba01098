#pragma once

#include <map>

#include "engine/http.hpp"

namespace engine::web {

// The browser's transport: fetch() with an AbortController, driven from the event thread by
// poll(). The page's callbacks only note what happened, so a transfer given up (or a transport
// gone) is aborted and nothing of it ever reaches freed memory. Replies are held to their
// limits as the native transport holds them: a Content-Length above the limit is refused
// before the body is read, and a body that grows past it is aborted. Timeouts run on the
// engine's clock: kConnectTimeoutMs until the reply's headers come, then kStallTimeoutMs
// between pieces of the body.
class FetchTransport : public HttpTransport {
 public:
  FetchTransport() = default;
  ~FetchTransport() override;
  FetchTransport(const FetchTransport&) = delete;
  FetchTransport& operator=(const FetchTransport&) = delete;

  void start(HttpRequest request, Completion done) override;
  void poll() override;
  void elapse(double ms) override;
  std::size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer {
    Completion done;
    bool answered = false;  // the reply's headers have come
    bool timedOut = false;
    double quietMs = 0;
  };
  std::map<int, Transfer> transfers_;
};

}  // namespace engine::web
