/*
 * Runs posted jobs on a fixed set of threads, with one more thread watching deadlines. post()
 * queues a job, and then either work() takes it or watchDeadlines() removes it as late; both do so
 * under the one mutex, so no job goes both ways. Jobs and their onLate run with the mutex
 * released. stop() lets the workers empty the queue before they end.
 */
#include "facebook/service_calls.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace lumora::server {

namespace {

// An exception leaving a thread's function would end the whole process, so it is logged here. An
// empty function is skipped.
void runLogged(const std::function<void()>& job) {
  try {
    if (job) job();
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: a Facebook service call failed: " << e.what() << "\n";
  }
}

}  // namespace

ServiceCalls::ServiceCalls(std::size_t threads, std::size_t maxWaiting) : maxWaiting_(maxWaiting) {
  for (std::size_t i = 0; i < threads; ++i)
    threads_.emplace_back([this] { work(); });
  watcher_ = std::thread([this] { watchDeadlines(); });
}

ServiceCalls::~ServiceCalls() {
  stop();
}

bool ServiceCalls::post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    // Running jobs count too: with maxWaiting at 4, three queued and one running refuse the next.
    if (stopping_ || queue_.size() + running_ >= maxWaiting_) return false;
    queue_.push_back({std::move(job), std::nullopt, {}});
  }
  ready_.notify_one();
  return true;
}

bool ServiceCalls::post(std::function<void()> job, Clock::time_point deadline,
                        std::function<void()> onLate) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || queue_.size() + running_ >= maxWaiting_) return false;
    queue_.push_back({std::move(job), deadline, std::move(onLate)});
  }
  ready_.notify_one();
  deadlineAdded_.notify_one();
  return true;
}

// Only the first call joins the threads. It must not come from a job, whose thread would have to
// join itself.
void ServiceCalls::stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  ready_.notify_all();
  deadlineAdded_.notify_all();
  for (auto& t : threads_)
    t.join();
  watcher_.join();
}

std::size_t ServiceCalls::waiting() const {
  const std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void ServiceCalls::takeInBatches(std::size_t most, Batch run) {
  const std::lock_guard lock(mutex_);
  batchMost_ = std::max<std::size_t>(most, 1);
  runBatch_ = std::move(run);
}

void ServiceCalls::work() {
  std::unique_lock lock(mutex_);
  std::vector<Job> taken;
  std::vector<std::function<void()>> runs;
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to do
    // With batches of up to 50 and 120 jobs queued, a single thread takes 50, 50 and 20.
    const std::size_t most = runBatch_ ? batchMost_ : 1;
    while (!queue_.empty() && taken.size() < most) {
      taken.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    running_ += taken.size();
    // Copied under the lock, since takeInBatches() may replace it while the jobs run.
    const Batch runBatch = runBatch_;
    lock.unlock();
    const auto started = std::chrono::steady_clock::now();
    for (Job& job : taken) {
      // Checked here as well, because a worker can take a late job before the watcher does, and
      // the watcher ends at stop().
      if (job.deadline && Clock::now() >= *job.deadline) {
        runLogged(job.onLate);
      } else if (runBatch) {
        runs.push_back(std::move(job.run));
      } else {
        runLogged(job.run);
      }
    }
    if (!runs.empty()) {
      try {
        runBatch(runs);
      } catch (const std::exception& e) {
        std::cerr << "lumora-server: a batch of jobs failed: " << e.what() << "\n";
      }
    }
    // What the jobs hold goes before they count as done.
    const std::size_t count = taken.size();
    taken.clear();
    runs.clear();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Jobs taken together each record the whole batch's time: three in 30 ms count as 0.03 s three
    // times.
    for (std::size_t i = 0; i < count; ++i)
      jobTimes_.record(seconds);
    lock.lock();
    running_ -= count;
  }
}

void ServiceCalls::watchDeadlines() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Worked out afresh on every wake, as jobs may have come or gone meanwhile.
    std::optional<Clock::time_point> next;
    for (const Job& job : queue_)
      if (job.deadline && (!next || *job.deadline < *next)) next = job.deadline;
    if (next) {
      deadlineAdded_.wait_until(lock, *next);
    } else {
      deadlineAdded_.wait(lock);
    }
    const auto now = Clock::now();
    std::vector<Job> late;
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->deadline && *it->deadline <= now) {
        late.push_back(std::move(*it));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    if (late.empty()) continue;
    lock.unlock();
    for (Job& job : late) {
      runLogged(job.onLate);
      // Frees what the job holds now, not under the mutex when the vector goes.
      job = {};
    }
    lock.lock();
  }
}

}  // namespace lumora::server
