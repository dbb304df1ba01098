#include "ops/request_metrics.hpp"

#include <algorithm>

namespace lumora::server {

RequestMetrics::RequestMetrics(const std::vector<std::string>& endpoints) {
  for (const std::string& name : endpoints)
    endpoints_.emplace(name, std::make_unique<PerEndpoint>());
  endpoints_.emplace(other, std::make_unique<PerEndpoint>());
}

void RequestMetrics::record(const std::string& endpoint, int status, double seconds) {
  auto it = endpoints_.find(endpoint);
  if (it == endpoints_.end()) it = endpoints_.find(other);
  const int slot = std::clamp(status, lowestStatus, lowestStatus + 499) - lowestStatus;
  it->second->byStatus[static_cast<std::size_t>(slot)].fetch_add(1, std::memory_order_relaxed);
  it->second->latency.record(seconds);
  if (status == 429) {
    const bool console = endpoint.rfind("/admin", 0) == 0;
    refusals_[console ? SignInThrottle : RateLimit].fetch_add(1, std::memory_order_relaxed);
  } else if (status == 503) {
    refusals_[Unavailable].fetch_add(1, std::memory_order_relaxed);
  }
  inFlight_.fetch_sub(1, std::memory_order_relaxed);
}

std::uint64_t RequestMetrics::total() const {
  std::uint64_t sum = 0;
  for (const auto& [name, e] : endpoints_)
    for (const auto& n : e->byStatus)
      sum += n.load(std::memory_order_relaxed);
  return sum;
}

void RequestMetrics::write(PrometheusText& out) const {
  out.family("lumora_http_requests_total", "counter", "Requests answered, by endpoint and status.");
  for (const auto& [name, e] : endpoints_) {
    for (std::size_t i = 0; i < e->byStatus.size(); ++i) {
      const auto n = e->byStatus[i].load(std::memory_order_relaxed);
      if (n == 0) continue;
      out.sample("lumora_http_requests_total",
                 {{"endpoint", name}, {"status", std::to_string(lowestStatus + i)}},
                 static_cast<double>(n));
    }
  }
  out.family("lumora_http_request_duration_seconds", "histogram",
             "Time from a request read to its answer, by endpoint.");
  for (const auto& [name, e] : endpoints_) {
    if (e->latency.cumulative().back() == 0) continue;
    out.histogram("lumora_http_request_duration_seconds", {{"endpoint", name}}, e->latency);
  }
  out.family("lumora_http_requests_in_flight", "gauge", "Requests read and not yet answered.");
  out.sample("lumora_http_requests_in_flight", static_cast<double>(inFlight()));
  out.family("lumora_refusals_total", "counter",
             "Requests refused for the server's own reasons, by cause.");
  const char* causes[Refusals] = {"rate_limit", "sign_in_throttle", "unavailable"};
  for (int i = 0; i < Refusals; ++i) {
    out.sample("lumora_refusals_total", {{"cause", causes[i]}},
               static_cast<double>(refusals_[static_cast<std::size_t>(i)].load()));
  }
}

}  // namespace lumora::server
