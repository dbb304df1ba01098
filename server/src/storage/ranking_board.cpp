/*
 * Files each registered player in three order-statistics trees, one per ranking, and in a map from
 * seq to the values they were filed under. The map is what lets a changed or removed player be
 * found again in the trees, so both must change together under the exclusive lock; lookups share
 * the lock.
 */
#include "storage/ranking_board.hpp"

#include <limits>
#include <mutex>

namespace lumora::server {

namespace {

constexpr RankingType kAllTypes[] = {RankingType::Distance, RankingType::Coins,
                                     RankingType::Donated};

}  // namespace

double RankingBoard::valueOf(const RankedValues& v, RankingType type) {
  switch (type) {
    case RankingType::Distance:
      return v.kilometer;
    case RankingType::Coins:
      return static_cast<double>(v.coins);
    case RankingType::Donated:
      return static_cast<double>(v.donated);
  }
  return 0;
}

// Negating the value makes the ascending tree put the highest first. The seq at the end keeps keys
// distinct when value and registration moment are equal.
RankingBoard::Key RankingBoard::keyOf(const RankedValues& v, RankingType type) {
  return {-valueOf(v, type), v.registeredAt, v.seq};
}

// The caller holds the exclusive lock. The keys are rebuilt from the values in the map, so the
// trees must be cleared before the map entry goes or is replaced.
void RankingBoard::eraseLocked(std::int64_t seq) {
  auto it = players_.find(seq);
  if (it == players_.end()) return;
  for (RankingType type : kAllTypes)
    orders_[indexOf(type)].erase(keyOf(it->second, type));
  players_.erase(it);
}

void RankingBoard::put(const RankedValues& values) {
  const std::unique_lock lock(mutex_);
  eraseLocked(values.seq);
  for (RankingType type : kAllTypes)
    orders_[indexOf(type)].insert(keyOf(values, type));
  players_.emplace(values.seq, values);
}

void RankingBoard::remove(std::int64_t seq) {
  const std::unique_lock lock(mutex_);
  eraseLocked(seq);
}

void RankingBoard::clear() {
  const std::unique_lock lock(mutex_);
  for (Order& order : orders_)
    order.clear();
  players_.clear();
}

std::size_t RankingBoard::size() const {
  const std::shared_lock lock(mutex_);
  return players_.size();
}

std::int64_t RankingBoard::ahead(RankingType type, std::int64_t seq, double value) const {
  const std::shared_lock lock(mutex_);
  const Order& order = orders_[indexOf(type)];
  const auto it = players_.find(seq);
  if (it == players_.end()) {
    // The smallest possible registration and seq place this probe before every key of equal value,
    // so ties are not counted.
    constexpr auto first = std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(order.order_of_key({-value, first, first}));
  }
  const Key probe{-value, it->second.registeredAt, seq};
  // order_of_key counts the keys below the probe. Stored at 10 and asked about 5, the player's own
  // key (-10) lies below the probe (-5) and is taken off; asked about 12, it lies above and was
  // not counted.
  const Key stored = keyOf(it->second, type);
  // The player's own stored place, when it lies before the value asked about, is not "ahead".
  return static_cast<std::int64_t>(order.order_of_key(probe)) - (stored < probe ? 1 : 0);
}

}  // namespace lumora::server
