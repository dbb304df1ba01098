#pragma once

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora::run_data {

// Stores a load-my-data.php reply into the player's record. A reply without the values the run
// screen is built from is refused and leaves the record as it was.
bool store(Me& me, const nlohmann::json& reply);

}  // namespace lumora::run_data
