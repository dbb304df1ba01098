#include "screens/run/map_replies.hpp"

#include <cmath>

#include "app/json_value.hpp"

namespace lumora::map {

std::optional<std::vector<int>> decodeProvinces(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) return std::nullopt;
  const auto it = reply.find("ran");
  if (it == reply.end() || !it->is_array()) return std::nullopt;
  std::vector<int> ran;
  for (const auto& entry : *it) {
    const auto id = numberOf(entry);
    // Province ids are small whole numbers; anything else names no place on any map.
    if (!id || *id != std::floor(*id) || *id < 1 || *id > 1000) continue;
    ran.push_back(static_cast<int>(*id));
  }
  return ran;
}

}  // namespace lumora::map
