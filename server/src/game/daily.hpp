#pragma once

#include <cstdint>

namespace lumora::server {

// Where a player stands in the daily prize series when they ask on `today`.
struct DailyTurn {
  bool granted = false;    // this load gives today's prize
  int slot = 1;            // today's slot of the series, 1 to the series length
  std::int64_t count = 0;  // prizes given so far, this one included
};

// The first load of a Thai calendar day gives the next prize of the series, cycling after the
// last; later loads that day give nothing and name the slot already given. A day before the last
// one given (a clock set back) gives nothing either.
DailyTurn dailyTurn(std::int64_t lastDay, std::int64_t given, std::int64_t today, int seriesLength);

}  // namespace lumora::server
