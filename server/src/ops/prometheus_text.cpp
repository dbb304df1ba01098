#include "ops/prometheus_text.hpp"

#include <cmath>
#include <cstdio>

namespace lumora::server {

namespace {

std::string escaped(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

std::string number(double value) {
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string labelText(const Labels& labels) {
  if (labels.empty()) return "";
  std::string out = "{";
  for (const auto& [k, v] : labels)
    out += (out.size() > 1 ? "," : "") + k + "=\"" + escaped(v) + "\"";
  return out + "}";
}

}  // namespace

void PrometheusText::family(const std::string& name, const std::string& type,
                            const std::string& help) {
  text_ += "# HELP " + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

void PrometheusText::sample(const std::string& name, const Labels& labels, double value) {
  text_ += name + labelText(labels) + " " + number(value) + "\n";
}

void PrometheusText::histogram(const std::string& name, const Labels& labels,
                               const LatencyHistogram& h) {
  const auto counts = h.cumulative();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    Labels withBound = labels;
    char bound[32];
    std::snprintf(bound, sizeof bound, "%g",
                  i < LatencyHistogram::bounds.size() ? LatencyHistogram::bounds[i] : 0.0);
    withBound.emplace_back("le", i < LatencyHistogram::bounds.size() ? bound : "+Inf");
    sample(name + "_bucket", withBound, static_cast<double>(counts[i]));
  }
  sample(name + "_sum", labels, h.sumSeconds());
  sample(name + "_count", labels, static_cast<double>(counts.back()));
}

}  // namespace lumora::server
