/*
 * Decodes the notification list and the replies to its row actions, and builds the water query.
 * List entries are judged one by one, so a bad one is dropped or downgraded without losing the
 * rest. Action replies give nothing only when they are not an object or when they report success
 * without readable coins.
 */
#include "panels/run/notification_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::notification {

namespace {

Kind kindOf(const std::string& type) {
  if (type == "1") return Kind::Water;
  if (type == "2") return Kind::ToolRequest;
  if (type == "3") return Kind::ToolNotice;
  return Kind::Other;
}

std::optional<NotifiedTool> toolOf(const nlohmann::json& entry) {
  const auto it = entry.find("tool");
  if (it == entry.end() || !it->is_object()) return std::nullopt;
  const auto toolid = textAt(*it, "toolid");
  const auto requestid = textAt(*it, "requestid");
  const auto count = wholeAt(*it, "num");
  // The picture is the one optional part: without the ids and the count the tool could not be
  // sent.
  if (!toolid || !requestid || !count) return std::nullopt;
  return NotifiedTool{*toolid, std::to_string(*count), textAt(*it, "pic").value_or(""), *requestid};
}

std::optional<Entry> entryOf(const nlohmann::json& item) {
  const auto notiid = textAt(item, "notiid");
  if (!notiid || notiid->empty()) return std::nullopt;
  Entry e;
  e.notiid = *notiid;
  e.kind = kindOf(textAt(item, "type").value_or(""));
  e.friendid = textAt(item, "friendid").value_or("");
  e.name = textAt(item, "name").value_or("");
  e.msg = textAt(item, "msg").value_or("");
  if (e.kind == Kind::ToolRequest || e.kind == Kind::ToolNotice) {
    // The tool is read for these two kinds only, so a water entry keeps none and its delete names
    // request "0". An entry downgraded below also has no tool and deletes the same way.
    e.tool = toolOf(item);
    if (!e.tool) e.kind = Kind::Other;
  }
  // Water goes back to the friend it came from; without one there is no one to answer.
  if (e.kind == Kind::Water && e.friendid.empty()) e.kind = Kind::Other;
  return e;
}

}  // namespace

std::string Entry::requestidOnDelete() const {
  return tool ? tool->requestid : "0";
}

std::optional<std::vector<Entry>> decodeNotifications(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto list = reply.find("notification");
  if (list == reply.end() || !list->is_array()) return std::nullopt;
  std::vector<Entry> out;
  for (const auto& item : *list) {
    // Of three items with one lacking its id, two remain. An empty array gives an empty list,
    // which is a valid answer and differs from nothing.
    if (auto entry = entryOf(item)) out.push_back(std::move(*entry));
  }
  return out;
}

std::optional<WaterSent> decodeSendWater(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  if (!isTrueAt(reply, "status")) return WaterSent{false, 0};
  const auto coin = wholeAt(reply, "coin");
  if (!coin) return std::nullopt;
  return WaterSent{true, *coin};
}

std::optional<ToolSent> decodeSendTool(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  // A missing status becomes empty text and ends as Other, whereas decodeSendWater() counts
  // anything but true as a refusal.
  const std::string status = textAt(reply, "status").value_or("");
  if (status == "true") {
    const auto coin = wholeAt(reply, "coin");
    if (!coin) return std::nullopt;
    return ToolSent{ToolOutcome::Sent, *coin};
  }
  if (status == "false") return ToolSent{ToolOutcome::TooFew, 0};
  if (status == "dup") return ToolSent{ToolOutcome::Served, 0};
  return ToolSent{ToolOutcome::Other, 0};
}

Query sendWaterQuery(const Me& me, const std::string& friendid) {
  return Query::player()
      .add("fbname", me.fbfullname)
      .add("fbfirstname", me.fbfirstname)
      .add("friendid", friendid);
}

}  // namespace lumora::notification
