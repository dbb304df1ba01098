#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// How far the player is with a province's mission, from the server's own records.
struct MissionProgress {
  std::map<int, std::int64_t> held;  // tool id -> count held
  std::set<int> asked;               // tools friends were already asked for, for this mission
  bool completed = false;            // handed in and rewarded
};

std::int64_t heldOf(const MissionProgress& progress, int toolid);

// Friends may be asked for a tool while the mission is open, the player holds fewer than it
// needs and has not asked for it yet.
bool helpOffered(const MissionTool& tool, const MissionProgress& progress);

// What handing the mission in earns: mission_coins once, when the player holds at least the
// required number of every tool. The counts the app sends play no part.
struct MissionReward {
  bool granted = false;
  int coin = 0;
};
MissionReward missionReward(const Mission& mission, const MissionProgress& progress,
                            const Settings& settings);

// A friend a tool request names, and whether that id is a friend of the player who plays.
struct NamedFriend {
  std::string fbid;
  bool isFriend = false;
};

// The friends a request for a mission's tool goes to, each once and in the order named; nothing
// when it is refused: help is not offered for the tool, nobody is named, or someone named is not
// a friend who plays.
std::optional<std::vector<std::string>> toolRequestRecipients(
    const MissionTool& tool, const MissionProgress& progress,
    const std::vector<NamedFriend>& named);

}  // namespace lumora::server
