/*
 * Runs a job on its own thread, pausing between runs, until destruction.
 */
#include "housekeeping.hpp"

#include <iostream>

namespace lumora::server {

Housekeeping::Housekeeping(std::chrono::milliseconds every, std::function<void()> job)
    : every_(every), job_(std::move(job)), thread_([this] { loop(); }) {}

Housekeeping::~Housekeeping() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Housekeeping::loop() {
  std::unique_lock lock(mutex_);
  // The first job runs only after one full wait.
  while (!wake_.wait_for(lock, every_, [this] { return stopping_; })) {
    // Unlocked so the destructor can set stopping_ during a job; join then waits for that job to
    // end.
    lock.unlock();
    try {
      job_();
    } catch (const std::exception& e) {
      std::cerr << "lumora-server: housekeeping failed: " << e.what() << "\n";
    }
    lock.lock();
  }
}

}  // namespace lumora::server
