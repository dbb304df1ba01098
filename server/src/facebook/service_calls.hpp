#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ops/latency_histogram.hpp"

namespace lumora::server {

// A few threads for the work that waits on the Facebook service (or, as a single thread, on the
// database's one writer), so that no thread serving HTTP ever does. Bounded: past `maxWaiting` jobs
// queued or running, a new one is refused.
class ServiceCalls {
 public:
  ServiceCalls(std::size_t threads, std::size_t maxWaiting);
  ~ServiceCalls();
  ServiceCalls(const ServiceCalls&) = delete;
  ServiceCalls& operator=(const ServiceCalls&) = delete;

  // Runs the job on one of the threads; false, and the job dropped, when too many wait already.
  bool post(std::function<void()> job);
  // Finishes every job taken and ends the threads; later posts are refused.
  void stop();
  // Jobs queued or running, and how many may be.
  std::size_t waiting() const;
  std::size_t capacity() const { return maxWaiting_; }
  // How long each job took once a thread had taken it.
  const LatencyHistogram& jobTimes() const { return jobTimes_; }

 private:
  void work();

  std::size_t maxWaiting_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  LatencyHistogram jobTimes_;
  std::vector<std::thread> threads_;
};

}  // namespace lumora::server
