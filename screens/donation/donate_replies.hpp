#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::donation {

// A tool of the donation list: its count is the number held.
struct DonateTool {
  std::string toolid;
  std::string name;
  double num = 0;
  std::string pic;
};

// load-donate.php: one page of the player's tools and the campaign's total.
struct DonatePage {
  std::vector<DonateTool> tool;  // at most three
  long pageall = 0;
  double donateall = 0;
};

// Nothing without the list, the page count or the total. A record without a tool id or a
// picture cannot be shown or given and is left out.
std::optional<DonatePage> decodeDonatePage(const nlohmann::json& reply);

}  // namespace lumora::donation
