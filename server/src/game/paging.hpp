#pragma once

#include <cstddef>
#include <cstdint>

namespace lumora::server {

// Where one page of a list lies: `count` entries from `first`, out of `pageall` pages. Every
// paged list follows it: an empty list still has its one page, a page past the last (or before
// the first) holds nothing, and a size below one counts as one.
struct PageSpan {
  std::size_t first = 0;
  std::size_t count = 0;
  std::int64_t pageall = 1;
};
PageSpan pageSpan(std::size_t total, std::int64_t page, std::int64_t size);

}  // namespace lumora::server
