#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora::friend_run {

// load-friend-data.php: the friend's run, or word that the friend has no run to show yet.
struct FriendData {
  bool running = false;
  std::string chaid;  // digits only: it names the runner's sheet
  int zoneid = 0;     // 0 for a zone the app does not know, which runs on the country road
  int provinceid = 0;
  std::string provincestart, provinceend;
  nlohmann::json currentrun = 0;
  nlohmann::json endrun = 0;
};

// Nothing for a reply that names neither a run (a character and a province) nor a refusal.
std::optional<FriendData> decodeFriendData(const nlohmann::json& reply);
// Copies a run into the friend record.
void store(Friend& record, const FriendData& data);

}  // namespace lumora::friend_run
