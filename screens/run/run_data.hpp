#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora::run_data {

// load-my-data.php: the values the run screen is built from.
struct MyData {
  int chaid = 0;
  std::string kilometer;
  long friendnum = 0;
  double speed = 0;
  double water = 0;
  // Any zone the road does not know runs on the country road, so an odd value is no failure.
  int zoneid = 0;
  int provinceid = 0;
  std::string provincestart, provinceend;
  // Kept as the server gave them; sent back as they came.
  std::optional<nlohmann::json> currentrun, endrun;
  long coin = 0;
};

// Nothing for a reply that lacks any value the screen is built from.
std::optional<MyData> decodeMyData(const nlohmann::json& reply);
// Writes the player's record from a decoded reply.
void store(Me& me, const MyData& data);

}  // namespace lumora::run_data
