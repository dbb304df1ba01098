/*
 * Maps the app's ranking numbers to a type and reads the value each type sorts by.
 */
#include "game/ranking.hpp"

namespace lumora::server {

std::optional<RankingType> rankingType(std::int64_t type) {
  switch (type) {
    case 1:
      return RankingType::Distance;
    case 2:
      return RankingType::Coins;
    case 3:
      return RankingType::Donated;
    default:
      return std::nullopt;
  }
}

// Coins and donations are converted to double, which keeps whole numbers exact up to 2^53.
double rankedValue(const Player& p, RankingType type) {
  switch (type) {
    case RankingType::Distance:
      return p.run.kilometer;
    case RankingType::Coins:
      return static_cast<double>(p.coins);
    case RankingType::Donated:
      return static_cast<double>(p.donated);
  }
  return 0;
}

std::int64_t placeAfter(std::int64_t ahead) {
  return ahead + 1;
}

}  // namespace lumora::server
