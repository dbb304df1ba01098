#include "facebook/service_calls.hpp"

#include <chrono>
#include <iostream>

namespace lumora::server {

ServiceCalls::ServiceCalls(std::size_t threads, std::size_t maxWaiting) : maxWaiting_(maxWaiting) {
  for (std::size_t i = 0; i < threads; ++i)
    threads_.emplace_back([this] { work(); });
}

ServiceCalls::~ServiceCalls() {
  stop();
}

bool ServiceCalls::post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || queue_.size() + running_ >= maxWaiting_) return false;
    queue_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void ServiceCalls::stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_)
    t.join();
}

std::size_t ServiceCalls::waiting() const {
  const std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void ServiceCalls::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to do
    auto job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    const auto started = std::chrono::steady_clock::now();
    try {
      job();
    } catch (const std::exception& e) {
      std::cerr << "lumora-server: a Facebook service call failed: " << e.what() << "\n";
    }
    jobTimes_.record(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    lock.lock();
    --running_;
  }
}

}  // namespace lumora::server
