#include "game/daily.hpp"

#include <algorithm>

namespace lumora::server {

DailyTurn dailyTurn(std::int64_t lastDay, std::int64_t given, std::int64_t today,
                    int seriesLength) {
  const std::int64_t length = std::max(seriesLength, 1);
  given = std::max<std::int64_t>(given, 0);
  DailyTurn turn;
  turn.granted = today > lastDay;
  turn.count = turn.granted ? given + 1 : given;
  // Before any prize was given there is no slot of today's yet: the first one is shown.
  turn.slot = static_cast<int>((std::max<std::int64_t>(turn.count, 1) - 1) % length) + 1;
  return turn;
}

}  // namespace lumora::server
