#pragma once

#include <functional>
#include <string>

#include "http/http_types.hpp"
#include "ops/prometheus_text.hpp"
#include "ops/readiness.hpp"
#include "ops/request_metrics.hpp"

namespace lumora::server {

// What operators and their tools ask the server: /healthz (the process answers), /readyz (it can
// do its work) and /metrics (Prometheus). The figures hold no player's own field.
class OpsEndpoints {
 public:
  // Writes the figures besides the requests': connections, queues, caches, the campaign's.
  using MoreFigures = std::function<void(PrometheusText&)>;

  OpsEndpoints(const RequestMetrics& requests, const Readiness& readiness, MoreFigures more,
               std::string metricsToken);

  static bool isOpsPath(const std::string& path) {
    return path == "/healthz" || path == "/readyz" || path == "/metrics";
  }
  HttpResponse handle(const HttpRequest& request) const;
  // The figures may be read from this machine, not through a proxy, or with the token.
  bool mayReadMetrics(const HttpRequest& request) const;

 private:
  HttpResponse metrics(const HttpRequest& request) const;

  const RequestMetrics& requests_;
  const Readiness& readiness_;
  MoreFigures more_;
  std::string metricsToken_;
};

}  // namespace lumora::server
