#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora {

// The app's copy of the player's tools, kept in step with what the server confirmed.
// Ids compare by their text form; counts by their numeric value.
void addTool(std::vector<ToolEntry>& tools, const std::string& toolid, long count,
             const std::string& pic);
void takeTool(std::vector<ToolEntry>& tools, const std::string& toolid, long count);
std::optional<long> heldCount(const std::vector<ToolEntry>& tools, const std::string& toolid);
// The "tool" array of a member check; anything that is not an array gives an empty list.
std::vector<ToolEntry> toolsFromReply(const nlohmann::json& tool);

}  // namespace lumora
