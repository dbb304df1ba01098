#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ops/latency_histogram.hpp"
#include "ops/prometheus_text.hpp"

namespace lumora::server {

// Requests counted by endpoint and status, their latencies, those in flight and the refusals by
// cause. The endpoints are fixed at construction, so that recording takes no lock and a client
// cannot grow the figures by asking for paths that do not exist.
class RequestMetrics {
 public:
  // What a request of no named endpoint is counted under.
  static constexpr const char* other = "other";

  explicit RequestMetrics(const std::vector<std::string>& endpoints);

  void started() { inFlight_.fetch_add(1, std::memory_order_relaxed); }
  void record(const std::string& endpoint, int status, double seconds);
  std::int64_t inFlight() const { return inFlight_.load(std::memory_order_relaxed); }
  std::uint64_t total() const;
  void write(PrometheusText& out) const;

 private:
  static constexpr int lowestStatus = 100;
  struct PerEndpoint {
    std::array<std::atomic<std::uint64_t>, 500> byStatus{};  // 100 to 599
    LatencyHistogram latency;
  };
  enum Refusal { RateLimit, SignInThrottle, Unavailable, Refusals };

  std::map<std::string, std::unique_ptr<PerEndpoint>> endpoints_;
  std::atomic<std::int64_t> inFlight_{0};
  std::array<std::atomic<std::uint64_t>, Refusals> refusals_{};
};

}  // namespace lumora::server
