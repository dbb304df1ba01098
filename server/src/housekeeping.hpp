#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lumora::server {

// Runs a job on a thread of its own every interval, from construction until destruction; the
// job's own failures are logged and do not stop it.
class Housekeeping {
 public:
  Housekeeping(std::chrono::milliseconds every, std::function<void()> job);
  ~Housekeeping();
  Housekeeping(const Housekeeping&) = delete;
  Housekeeping& operator=(const Housekeeping&) = delete;

 private:
  void loop();

  std::chrono::milliseconds every_;
  std::function<void()> job_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lumora::server
