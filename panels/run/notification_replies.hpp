#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_server.hpp"
#include "app/records.hpp"

namespace lumora::notification {

// What a notification is about, by its `type`: water a friend sent ("1"), a friend's request for
// a tool ("2"), tools a friend sent ("3"), or a kind this app does not know.
enum class Kind { Water, ToolRequest, ToolNotice, Other };

// The tool of a request or a notice. The ids and the count go back to the server as they came.
struct NotifiedTool {
  std::string toolid;
  std::string num;
  std::string pic;
  std::string requestid;
};

// One entry of the list.
struct Entry {
  std::string notiid;
  Kind kind = Kind::Other;
  std::string friendid;
  std::string name;
  std::string msg;
  std::optional<NotifiedTool> tool;  // kinds 2 and 3 only

  // The `requestid` a delete names: the tool's request, or "0" where there is none.
  std::string requestidOnDelete() const;
};

// notification.php: the entries in reply order. Nothing when the list is missing. An entry
// without an id is left out, since it could be neither answered nor deleted; one of kind 2 or 3
// whose tool cannot be read is shown as a kind the app does not know.
std::optional<std::vector<Entry>> decodeNotifications(const nlohmann::json& reply);

// send-water.php: sent, with the coins the sender earned, or refused (sent to this friend
// today already). Nothing when it says sent but names no coins.
struct WaterSent {
  bool sent = false;
  long coin = 0;
};
std::optional<WaterSent> decodeSendWater(const nlohmann::json& reply);

// send-tool.php: sent (with the coins earned), "false" (the player holds too few), "dup" (another
// friend has served the request), or a status this app does not know. Nothing when it says sent
// but names no coins.
enum class ToolOutcome { Sent, TooFew, Served, Other };
struct ToolSent {
  ToolOutcome outcome = ToolOutcome::Other;
  long coin = 0;
};
std::optional<ToolSent> decodeSendTool(const nlohmann::json& reply);

// The query of send-water.php from the player to a friend; the notification panel and the
// friend view send the same.
Query sendWaterQuery(const Me& me, const std::string& friendid);

}  // namespace lumora::notification
