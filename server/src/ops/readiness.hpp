#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace lumora::server {

// Whether the server can do its work, looked at on a thread of its own every round so that a
// probe is answered at once: a storage or service that hangs makes its last success grow old
// instead of holding up the probe.
class Readiness {
 public:
  struct Checks {
    std::function<void()> readStorage;  // throws when the storage cannot be read
    // Queues `job` for the writer; false when its queue is full.
    std::function<bool(std::function<void()> job)> postToWriter;
    std::function<bool()> facebookReachable;  // empty where there is no outside service
  };
  struct Report {
    bool storage = false;
    bool writer = false;
    bool facebook = true;
    bool facebookChecked = false;
    bool stopping = false;
    bool ready() const { return storage && writer && facebook && !stopping; }
  };

  // A check counts as passing while its last success is younger than `deadline`.
  Readiness(Checks checks, std::chrono::milliseconds every, std::chrono::milliseconds deadline);
  ~Readiness();
  Readiness(const Readiness&) = delete;
  Readiness& operator=(const Readiness&) = delete;

  Report report() const;
  // From now on the server is stopping, and so never ready again.
  void stopping() { stopping_ = true; }

 private:
  using Clock = std::chrono::steady_clock;
  static std::int64_t nowMs();
  // Runs `look` every `every` until the end, the first time after `first`.
  void loop(std::chrono::milliseconds first, std::chrono::milliseconds every,
            const std::function<void()>& look);
  void lookAtStorage();
  void lookAtFacebook();

  Checks checks_;
  const std::chrono::milliseconds every_;
  const std::chrono::milliseconds deadline_;
  std::atomic<bool> stopping_{false};
  // Steady-clock milliseconds of each check's last success; its lifetime shared with the
  // writer's jobs, which may run after this object has gone.
  struct Successes {
    std::atomic<std::int64_t> storage{-1}, writer{-1}, facebook{-1};
  };
  std::shared_ptr<Successes> last_ = std::make_shared<Successes>();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  // The Facebook service, another party's, is asked less often, on a thread of its own so that a
  // slow answer holds up no other look.
  static constexpr int facebookRounds = 10;
  std::thread thread_;
  std::thread facebookThread_;
};

}  // namespace lumora::server
