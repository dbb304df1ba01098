#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/player.hpp"
#include "game/ranking.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

struct Ranked {
  std::string fbid;
  std::string name;
};

// The rankings of registered players. The top is read through each ranking's index (value, then
// the order of registering); a place is looked up in the storage's order in memory where it
// keeps one, or else counted through that index.
class Rankings {
 public:
  explicit Rankings(Transaction& tx) : tx_(tx) {}

  // How many registered players rank before `player`, with the player's value as it stands now.
  std::int64_t ahead(RankingType type, const Player& player);
  std::vector<Ranked> top(RankingType type, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
