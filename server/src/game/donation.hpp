#pragma once

#include <cstddef>
#include <cstdint>

namespace lumora::server {

// The donation list shows the player's tools three a page.
inline constexpr std::size_t kDonatePageSize = 3;

// The pages a list of `items` fills, `pageSize` a page; an empty list still has its one page.
std::int64_t pageCount(std::size_t items, std::size_t pageSize);

// A donation goes through only when the player holds the whole count.
bool canDonate(std::int64_t held, std::int64_t num);

}  // namespace lumora::server
