#pragma once

#include <map>
#include <memory>

#include "engine/http.hpp"

namespace engine {

// The real transport: libcurl's multi interface, driven from the event thread by poll().
class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void start(HttpRequest request, Completion done) override;
  void poll() override;
  std::size_t inFlight() const override { return transfers_.size(); }
  void wait(int ms) override;

 private:
  struct Transfer;
  void* multi_;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
