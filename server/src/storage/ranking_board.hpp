#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <shared_mutex>
#include <tuple>
#include <unordered_map>

#include "game/ranking.hpp"

namespace lumora::server {

// What the rankings order a registered player by.
struct RankedValues {
  std::int64_t seq = 0;
  std::int64_t registeredAt = 0;
  double kilometer = 0;
  std::int64_t coins = 0;
  std::int64_t donated = 0;
};

// The three rankings' order in memory, so that a player's place is a lookup in a tree that
// knows the size of each of its branches, instead of a count over everyone ranked above. The
// storage keeps it: it is filled when the database is opened, and the one writer puts in it the
// players each commit changed before the commit's request is answered. Readers and the writer
// may use it from any thread.
class RankingBoard {
 public:
  // A registered player, new or changed.
  void put(const RankedValues& values);
  // A player who is no longer registered, or is gone.
  void remove(std::int64_t seq);
  void clear();

  // How many registered players other than player `seq` rank before that player when their value
  // is `value`: a higher value, or the same one and an earlier registration (then joining). For
  // a player who is not registered, only the higher values count.
  std::int64_t ahead(RankingType type, std::int64_t seq, double value) const;
  std::size_t size() const;

 private:
  // Highest value first (the value negated), then registration, then joining.
  using Key = std::tuple<double, std::int64_t, std::int64_t>;
  using Order =
      __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                       __gnu_pbds::tree_order_statistics_node_update>;
  static constexpr int kTypes = 3;

  static double valueOf(const RankedValues& v, RankingType type);
  static Key keyOf(const RankedValues& v, RankingType type);
  static int indexOf(RankingType type) { return static_cast<int>(type) - 1; }
  void eraseLocked(std::int64_t seq);

  mutable std::shared_mutex mutex_;
  Order orders_[kTypes];
  std::unordered_map<std::int64_t, RankedValues> players_;
};

}  // namespace lumora::server
