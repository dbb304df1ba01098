/*
 * Turns a page number into a range of list positions.
 */
#include "game/paging.hpp"

#include <algorithm>

namespace lumora::server {

PageSpan pageSpan(std::size_t total, std::int64_t page, std::int64_t size) {
  const auto perPage = static_cast<std::size_t>(std::max<std::int64_t>(size, 1));
  PageSpan span;
  // Rounds up: 7 entries at 3 a page give (7 + 2) / 3 = 3 pages.
  span.pageall =
      static_cast<std::int64_t>(std::max<std::size_t>(1, (total + perPage - 1) / perPage));
  if (page < 1 || page > span.pageall) {
    span.first = total;
    return span;
  }
  span.first = static_cast<std::size_t>(page - 1) * perPage;
  // The range check above keeps this subtraction from wrapping; page 3 of 7 entries starts at 6
  // and holds 1.
  span.count = std::min(perPage, total - span.first);
  return span;
}

}  // namespace lumora::server
