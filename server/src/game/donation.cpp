/*
 * Holds the donation list's page count and the check on the amount given.
 */
#include "game/donation.hpp"

namespace lumora::server {

std::int64_t pageCount(std::size_t items, std::size_t pageSize) {
  if (items == 0 || pageSize == 0) return 1;
  // Rounds up: 7 items at 3 a page fill 3 pages.
  return static_cast<std::int64_t>((items + pageSize - 1) / pageSize);
}

bool canDonate(std::int64_t held, std::int64_t num) {
  return num > 0 && held >= num;
}

}  // namespace lumora::server
