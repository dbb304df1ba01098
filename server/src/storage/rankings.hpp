#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/ranking.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

struct Ranked {
  std::string fbid;
  std::string name;
};

// The rankings of registered players, each read through its own index (value, then the order
// of registering), so neither the top nor a place walks the whole table.
class Rankings {
 public:
  explicit Rankings(Transaction& tx) : tx_(tx) {}

  // How many registered players rank before `fbid` when that player's value is `value`.
  std::int64_t ahead(RankingType type, const std::string& fbid, double value);
  std::vector<Ranked> top(RankingType type, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
