#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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

 private:
  void work();

  std::size_t maxWaiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lumora::server
