#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::map {

// load-province.php: the provinces the player has run through, in the server's order. Nothing
// unless the status is "true" and `ran` is a list; an entry that is not a province id is left
// out.
std::optional<std::vector<int>> decodeProvinces(const nlohmann::json& reply);

}  // namespace lumora::map
