#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// A player's request to friends for a tool of a mission.
struct ToolRequest {
  std::int64_t id = 0;
  std::string fbid;  // who asked
  int provinceid = 0;
  int missionid = 0;
  int toolid = 0;
  std::int64_t num = 0;
  std::optional<std::string> servedBy;  // the friend who sent the tools, once one has
};

// The requests players made to their friends for mission tools, one per player, mission and
// tool.
class ToolRequests {
 public:
  explicit ToolRequests(Transaction& tx) : tx_(tx) {}

  // Records a request and answers its id; nothing when the player had asked for that tool of the
  // mission already.
  std::optional<std::int64_t> add(const ToolRequest& request, std::int64_t nowMs);
  std::optional<ToolRequest> find(std::int64_t id);
  // Marks the request served by `friendId`; false when another friend served it first.
  bool serve(std::int64_t id, const std::string& friendId, std::int64_t nowMs);
  // The tools the player has asked friends for, for the mission.
  std::set<int> askedTools(const std::string& fbid, int missionid);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
