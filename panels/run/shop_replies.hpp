#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::shop {

// A tool on a page of the shop. Its price is shown and sent back as the reply wrote it, and
// taken from the coins as a number.
struct ShopTool {
  std::string toolid;
  std::string name;
  std::string priceText;
  long price = 0;
  std::string pic;
};

struct ShopPage {
  std::vector<ShopTool> tools;  // at most four
  long pageall = 0;
};

// load-shop.php. Nothing when `tool` is not a list, `pageall` is not a whole number, or a record
// lacks its id or a whole price; records past the fourth are left out.
std::optional<ShopPage> decodeShopPage(const nlohmann::json& reply);

// buy-tool.php: whether the tool was bought.
bool decodeBought(const nlohmann::json& reply);

}  // namespace lumora::shop
