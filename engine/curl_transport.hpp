#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/http.hpp"

namespace engine {

// The real transport: libcurl's multi interface, driven from the event thread by poll(). Each
// reply is held to its request's limit, and a transfer that stops making progress is ended by
// elapse(), on the engine's clock rather than libcurl's.
class CurlTransport : public HttpTransport {
 public:
  struct Transfer;  // one request in flight; libcurl's callbacks write into it

  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void start(HttpRequest request, Completion done) override;
  void poll() override;
  void elapse(double ms) override;
  std::size_t inFlight() const override { return transfers_.size() + timedOut_.size(); }
  void wait(int ms) override;

 private:
  void* multi_;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;
  std::vector<Completion> timedOut_;  // delivered as transport errors at the next poll
};

}  // namespace engine
