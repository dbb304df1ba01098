#pragma once

#include <cstddef>
#include <cstdint>

namespace lumora::server {

// The donation list shows the player's tools three a page.
inline constexpr std::int64_t kDonatePageSize = 3;

// A donation goes through only when the player holds the whole count.
bool canDonate(std::int64_t held, std::int64_t num);

}  // namespace lumora::server
