#pragma once

#include <cstdint>
#include <optional>

#include "game/player.hpp"

namespace lumora::server {

// What each ranking orders players by, highest first.
enum class RankingType { Distance = 1, Coins = 2, Donated = 3 };

inline constexpr std::int64_t kRankingTop = 10;

// The ranking the app names by its number; nothing for another number.
std::optional<RankingType> rankingType(std::int64_t type);

// The value a ranking orders by; between equal values the earlier registration goes first.
double rankedValue(const Player& p, RankingType type);

// The place of a player with `ahead` players ranked before them.
std::int64_t placeAfter(std::int64_t ahead);

}  // namespace lumora::server
