/*
 * Writes day numbers and moments as Thai calendar text, with the Gregorian year.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/clock.hpp"

namespace lumora::server {

// A Thai day number (thaiDay) as "2027-03-01".
inline std::string thaiDateText(std::int64_t day) {
  // Counts the day from 1970-01-01, which is day 0.
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buffer;
}

// A moment as "2027-03-01 10:00" in Thai time.
inline std::string thaiTimeText(std::int64_t ms) {
  const std::int64_t day = thaiDay(ms);
  // Whole minutes since Thai midnight: for ms 0 that is 7 hours, 420 minutes, so "07:00"; seconds
  // are cut off.
  const std::int64_t minutes = (ms + 7LL * 3600 * 1000 - day * 86400000) / 60000;
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return thaiDateText(day) + " " + buffer;
}

}  // namespace lumora::server
