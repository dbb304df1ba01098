#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace lumora::server {

// Real time in milliseconds since the epoch. Tests put a ManualClock in place of the system's.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
};

class SystemClock : public Clock {
 public:
  std::int64_t nowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs) : now_(startMs) {}
  std::int64_t nowMs() const override { return now_.load(); }
  void set(std::int64_t ms) { now_.store(ms); }
  void advanceMs(std::int64_t ms) { now_.fetch_add(ms); }
  void advanceHours(double hours) { now_.fetch_add(static_cast<std::int64_t>(hours * 3600000.0)); }

 private:
  std::atomic<std::int64_t> now_;
};

// The calendar day in Thailand (UTC+7), as a day number; it governs the daily limits.
inline std::int64_t thaiDay(std::int64_t ms) {
  constexpr std::int64_t offset = 7LL * 3600 * 1000;
  constexpr std::int64_t day = 24LL * 3600 * 1000;
  const std::int64_t shifted = ms + offset;
  return shifted >= 0 ? shifted / day : (shifted - day + 1) / day;
}

}  // namespace lumora::server
