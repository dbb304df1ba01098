#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::ranking {

// One ranked player as a row shows it.
struct Entry {
  std::string friendid;  // empty when the reply gave none: the row then has no picture
  std::string name;
};

// ranking.php: the player's own place, shown as sent, and the top entries in order.
struct Ranking {
  std::string num;
  std::vector<Entry> rank;
};

// Nothing for a reply without `me`; a `rank` that is not a list ranks no one.
std::optional<Ranking> decodeRanking(const nlohmann::json& reply);

}  // namespace lumora::ranking
