#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ops/latency_histogram.hpp"

namespace lumora::server {

using Labels = std::vector<std::pair<std::string, std::string>>;

// Prometheus' text exposition format, version 0.0.4: each family's HELP and TYPE, then its
// samples.
class PrometheusText {
 public:
  static constexpr const char* contentType = "text/plain; version=0.0.4; charset=utf-8";

  void family(const std::string& name, const std::string& type, const std::string& help);
  void sample(const std::string& name, const Labels& labels, double value);
  void sample(const std::string& name, double value) { sample(name, {}, value); }
  // The _bucket, _sum and _count samples of one histogram.
  void histogram(const std::string& name, const Labels& labels, const LatencyHistogram& h);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace lumora::server
