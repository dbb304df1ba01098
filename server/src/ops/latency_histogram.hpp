#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace lumora::server {

// Durations counted into fixed buckets without a lock, for Prometheus histograms.
class LatencyHistogram {
 public:
  // Upper bounds in seconds; a last bucket, +Inf, takes the rest.
  static constexpr std::array<double, 14> bounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                    0.1,    0.25,  0.5,    1,     2.5,  5,     10};

  void record(double seconds) {
    std::size_t i = 0;
    while (i < bounds.size() && seconds > bounds[i])
      ++i;
    counts_[i].fetch_add(1, std::memory_order_relaxed);
    const auto micros = static_cast<std::uint64_t>(seconds > 0 ? seconds * 1e6 : 0);
    sumMicros_.fetch_add(micros, std::memory_order_relaxed);
  }
  // Counts at or below each bound, the last being every count.
  std::array<std::uint64_t, bounds.size() + 1> cumulative() const {
    std::array<std::uint64_t, bounds.size() + 1> out{};
    std::uint64_t running = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      running += counts_[i].load(std::memory_order_relaxed);
      out[i] = running;
    }
    return out;
  }
  double sumSeconds() const {
    return static_cast<double>(sumMicros_.load(std::memory_order_relaxed)) / 1e6;
  }

 private:
  std::array<std::atomic<std::uint64_t>, bounds.size() + 1> counts_{};
  std::atomic<std::uint64_t> sumMicros_{0};
};

}  // namespace lumora::server
