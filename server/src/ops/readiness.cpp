#include "ops/readiness.hpp"

#include <exception>

namespace lumora::server {

Readiness::Readiness(Checks checks, std::chrono::milliseconds every,
                     std::chrono::milliseconds deadline)
    : checks_(std::move(checks)), every_(every), deadline_(deadline) {
  thread_ = std::thread([this] { loop({}, every_, [this] { lookAtStorage(); }); });
  if (checks_.facebookReachable) {
    facebookThread_ = std::thread(
        [this] { loop(every_, every_ * facebookRounds, [this] { lookAtFacebook(); }); });
  }
}

Readiness::~Readiness() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
  if (facebookThread_.joinable()) facebookThread_.join();
}

std::int64_t Readiness::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

Readiness::Report Readiness::report() const {
  const std::int64_t now = nowMs();
  auto fresh = [&](const std::atomic<std::int64_t>& at) {
    const std::int64_t t = at.load();
    return t >= 0 && now - t < deadline_.count();
  };
  Report r;
  r.storage = fresh(last_->storage);
  r.writer = fresh(last_->writer);
  r.facebookChecked = static_cast<bool>(checks_.facebookReachable);
  const std::int64_t facebookAt = last_->facebook.load();
  r.facebook =
      !r.facebookChecked ||
      (facebookAt >= 0 && now - facebookAt < facebookRounds * every_.count() + deadline_.count());
  r.stopping = stopping_;
  return r;
}

void Readiness::loop(std::chrono::milliseconds first, std::chrono::milliseconds every,
                     const std::function<void()>& look) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, first, [this] { return ending_; });
  while (!ending_) {
    lock.unlock();
    look();
    lock.lock();
    wake_.wait_for(lock, every, [this] { return ending_; });
  }
}

void Readiness::lookAtStorage() {
  const std::int64_t started = nowMs();
  try {
    checks_.readStorage();
    // A read that took longer than the deadline is not an answer within it.
    if (nowMs() - started < deadline_.count()) last_->storage = nowMs();
  } catch (const std::exception&) {
    // Not ready: the last success grows old.
  }
  // The writer is well while a job queued behind its others is run soon.
  checks_.postToWriter([last = last_] { last->writer = nowMs(); });
}

void Readiness::lookAtFacebook() {
  const std::int64_t asked = nowMs();
  if (checks_.facebookReachable() && nowMs() - asked < deadline_.count()) {
    last_->facebook = nowMs();
  }
}

}  // namespace lumora::server
