#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ops/latency_histogram.hpp"

namespace lumora::server {

// A few threads for the work that waits on the Facebook service (or, as a single thread, on the
// database's one writer), so that no thread serving HTTP ever does. Bounded: past `maxWaiting` jobs
// queued or running, a new one is refused. A job may carry a deadline: still queued when it
// passes, it is dropped and its `onLate` runs instead, at once, even while every thread is busy.
class ServiceCalls {
 public:
  using Clock = std::chrono::steady_clock;

  ServiceCalls(std::size_t threads, std::size_t maxWaiting);
  ~ServiceCalls();
  ServiceCalls(const ServiceCalls&) = delete;
  ServiceCalls& operator=(const ServiceCalls&) = delete;

  // Runs the job on one of the threads; false, and the job dropped, when too many wait already.
  bool post(std::function<void()> job);
  bool post(std::function<void()> job, Clock::time_point deadline, std::function<void()> onLate);
  // From now on a thread takes every job queued, up to `most`, and hands those not late to
  // `run` together, to run one after another (the one writer runs them in one transaction).
  // They count as running until `run` returns.
  using Batch = std::function<void(std::vector<std::function<void()>>& jobs)>;
  void takeInBatches(std::size_t most, Batch run);
  // Finishes every job taken and ends the threads; later posts are refused.
  void stop();
  // Jobs queued or running, and how many may be.
  std::size_t waiting() const;
  std::size_t capacity() const { return maxWaiting_; }
  // How long each job took once a thread had taken it.
  const LatencyHistogram& jobTimes() const { return jobTimes_; }

 private:
  struct Job {
    std::function<void()> run;
    std::optional<Clock::time_point> deadline;
    std::function<void()> onLate;
  };
  void work();
  // Answers the queued jobs whose deadline has passed.
  void watchDeadlines();

  std::size_t maxWaiting_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable deadlineAdded_;
  std::deque<Job> queue_;
  std::size_t running_ = 0;
  std::size_t batchMost_ = 1;
  Batch runBatch_;
  bool stopping_ = false;
  LatencyHistogram jobTimes_;
  std::vector<std::thread> threads_;
  std::thread watcher_;
};

}  // namespace lumora::server
