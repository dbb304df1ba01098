#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::mission {

// A mission has at most three tools, one row each.
inline constexpr std::size_t kRows = 3;

// One tool of the mission, as its row shows it.
struct MissionTool {
  std::string toolid;
  std::string name;
  std::string pic;  // under HOST
  long require = 0;
  bool request = false;  // friends may be asked for it
};

// load-mission.php: the mission and its first three tools. Nothing without a mission id, without
// a tool list, or when one of those tools lacks its id or its required count.
struct MissionData {
  std::string missionid;
  std::vector<MissionTool> tools;
  bool success = false;  // handed in already
};
std::optional<MissionData> decodeMission(const nlohmann::json& reply);

// send-mission.php: complete with the coins it earned, or refused. Nothing when the status is
// "true" but the coins cannot be read, since they could not be credited.
struct HandIn {
  bool complete = false;
  long coin = 0;
};
std::optional<HandIn> decodeHandIn(const nlohmann::json& reply);

}  // namespace lumora::mission
