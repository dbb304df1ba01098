#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::bag {

// A tool the player holds, as a page of the bag shows it.
struct BagTool {
  std::string toolid;
  std::string name;
  long num = 0;
  std::string pic;
};

struct BagPage {
  std::vector<BagTool> tools;  // at most four
  long pageall = 0;
};

// load-bag.php. Nothing when `tool` is not a list, `pageall` is not a whole number, or a record
// lacks its id or a whole count; records past the fourth are left out.
std::optional<BagPage> decodeBagPage(const nlohmann::json& reply);

// use-special.php: the new speed once the item was used, nothing when it was refused.
struct ItemUse {
  std::optional<double> speed;
};
// Nothing at all when the reply says the item was used but gives no speed to show.
std::optional<ItemUse> decodeItemUse(const nlohmann::json& reply);

}  // namespace lumora::bag
