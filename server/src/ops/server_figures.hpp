#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "facebook/service_calls.hpp"
#include "facebook/token_cache.hpp"
#include "http/http_server.hpp"
#include "ops/prometheus_text.hpp"
#include "pictures/picture_cache.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's own totals, counted again at most every few seconds however often they are
// scraped: the counts read whole tables.
class CampaignTotals {
 public:
  struct Totals {
    std::int64_t players = 0;  // registered
    std::int64_t finishers = 0;
    std::int64_t donations = 0;  // tools given
  };
  explicit CampaignTotals(std::chrono::milliseconds keep = std::chrono::seconds(15))
      : keep_(keep) {}
  Totals get(Storage& storage);

 private:
  const std::chrono::milliseconds keep_;
  std::mutex mutex_;
  Totals totals_;
  std::chrono::steady_clock::time_point countedAt_{};
  bool counted_ = false;
};

// What /metrics tells besides the requests: connections and their caps, the writer's and the
// Facebook service's queues, the PostgreSQL pool, the picture cache, the campaign's totals.
struct FigureSources {
  const HttpServer* http;  // null before the server starts
  const ServiceCalls& writer;
  const ServiceCalls& service;
  Storage& storage;
  const PictureCache& pictures;
  TokenCache& tokens;
  CampaignTotals& campaign;
};
void writeServerFigures(PrometheusText& out, const FigureSources& from);

}  // namespace lumora::server
